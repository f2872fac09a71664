// Connection management's answers to the U-frames a remote sends: SABM accepted
// or refused, SABME refused with DM so that an AX.25 2.2 peer falls back to SABM
// at once, DISC, UA and DM.
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/retransmission.h"
#include "station/station.h"

namespace {

CalledParty WhoIsCalled(Station& s, const std::string& destination) {
    return s.linkEvents().Called(s.channels.InHand, destination);
}

// Told above first; a mailbox caller is greeted by the mailbox instead.
void ReportConnected(Station& s, LinkOpening opening) {
    s.linkEvents().Connected(s.channels.InHand, opening);
    if (opening == LinkOpening::MailboxCalled) return;
    s.out().AppendConverseText("\r\n*** Connected to " + s.conn().RemoteCallsign + "\r\n");
    s.out().ShowStatus("Connected to " + s.conn().RemoteCallsign);
}

// Ends the connection after the remote's answer: reset, message, prompt, "Ready".
void EndWithMessage(Station& s, const std::string& message) {
    const std::string remote = s.conn().RemoteCallsign;
    ResetSession(s);
    s.out().AppendConverseText("\r\n*** " + message + remote + "\r\n");
    AppendPrompt(s);
    s.out().ShowStatus("Ready");
}

void AcceptSABM(Station& s, const Bytes& frame, CalledParty called) {
    auto& c = s.conn();
    c.SessionAddress = AnswerAddress(frame);
    c.RemoteCallsign = DecodeCallsign(frame, 7);
    c.SessionActive = true;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(s);
    TakeLinkParameters(s);
    SendUA(s, frame);
    ReportConnected(s, called == CalledParty::Mailbox ? LinkOpening::MailboxCalled
                                                      : LinkOpening::StationCalled);
}

void HandleSABM(Station& s, const Bytes& frame) {
    const CalledParty called = WhoIsCalled(s, DecodeCallsign(frame, 0));
    if (called == CalledParty::Nobody) return;
    if (CallFindsChannelBusy(s, DecodeCallsign(frame, 7), DecodeCallsign(frame, 0)))
        return SendDM(s, frame);
    AcceptSABM(s, frame, called);
}

// Interop: Dire Wolf with MAXV22 > 0 calls with SABME first and falls back to
// SABM at once on a DM, only after several time-outs on silence.
void HandleSABME(Station& s, const Bytes& frame) {
    if (WhoIsCalled(s, DecodeCallsign(frame, 0)) != CalledParty::Nobody) SendDM(s, frame);
}

void HandleDISC(Station& s, const Bytes& frame) {
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(s.conn()))) return;
    if (!s.conn().SessionActive) return SendDM(s, frame);
    if (!SameCallsign(DecodeCallsign(frame, 7), s.conn().RemoteCallsign)) return;
    SendUA(s, frame);
    EndWithMessage(s, "Disconnected from ");
}

// Addressed like the session's own frames, so that a mailbox caller's DM ends
// the mailbox connection.
void HandleDM(Station& s, const Bytes& frame) {
    auto& c = s.conn();
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(s.conn()))) return;
    if (!c.RemoteCallsign.empty() && !SameCallsign(DecodeCallsign(frame, 7), c.RemoteCallsign))
        return;
    if (c.DisconnectPending) return EndWithMessage(s, "Disconnected from ");
    if (c.ConnectPending || c.AwaitingUA) return EndWithMessage(s, "Connection refused by ");
    if (c.SessionActive) EndWithMessage(s, "Disconnected by ");
}

}  // namespace

void HandleControlFrame(Station& s, std::uint8_t c, const Bytes& frame) {
    if (frame.size() < kAddressLength + 1) return;
    switch (c & ~kPollFinal) {
        case kSABM:
            return HandleSABM(s, frame);
        case kSABME:
            return HandleSABME(s, frame);
        case kDISC:
            return HandleDISC(s, frame);
        case kDM:
            return HandleDM(s, frame);
        case kUA:
            return HandleUA(s, frame);
        default:
            return;
    }
}

void HandleUA(Station& s, const Bytes& frame) {
    auto& c = s.conn();
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(s.conn()))) return;
    if (!c.RemoteCallsign.empty() && !SameCallsign(DecodeCallsign(frame, 7), c.RemoteCallsign))
        return;
    if (c.DisconnectPending) return EndWithMessage(s, "Disconnected from ");
    if (!c.ConnectPending && !c.AwaitingUA) return;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(s);
    c.SessionActive = true;
    TakeLinkParameters(s);
    ReportConnected(s, LinkOpening::Operator);
}
