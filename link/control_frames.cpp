// Connection management's answers to the U-frames a remote sends: SABM accepted
// or refused, SABME refused with DM so that an AX.25 2.2 peer falls back to SABM
// at once, DISC, UA and DM.
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/link_layer.h"
#include "link/retransmission.h"

namespace {

CalledParty WhoIsCalled(LinkLayer& layer, Link& link, const Bytes& frame) {
    return layer.events().Called(link.Channel, DecodeCallsign(frame, 0), DecodeCallsign(frame, 7));
}

// Told above first; a mailbox caller is greeted by the mailbox instead, and a
// connection called again was reported when it began.
void ReportConnected(LinkLayer& layer, Link& link, LinkOpening opening) {
    layer.events().Connected(link.Channel, opening);
    if (opening == LinkOpening::MailboxCalled || opening == LinkOpening::Reestablished) return;
    layer.out(link).AppendConverseText("\r\n*** Connected to " + link.RemoteCallsign + "\r\n");
    layer.out(link).ShowStatus("Connected to " + link.RemoteCallsign);
}

// Ends the connection after the remote's answer: reset, message, prompt, "Ready".
void EndWithMessage(LinkLayer& layer, Link& link, const std::string& message) {
    const std::string remote = link.RemoteCallsign;
    ResetSession(layer, link);
    layer.out(link).AppendConverseText("\r\n*** " + message + remote + "\r\n");
    AppendPrompt(layer, link);
    layer.out(link).ShowStatus("Ready");
}

// The AX.25 2.0 standard's link reset: a SABM on a connection that is up
// clears its sequence variables and is answered with UA; the connection goes on.
bool CallsAgain(const Link& link, const Bytes& frame) {
    return link.SessionActive && !link.DisconnectPending &&
           SessionRemoteIs(link, DecodeCallsign(frame, 7)) &&
           SessionLocalIs(link, DecodeCallsign(frame, 0));
}

LinkOpening OpeningOf(const Link& link, const Bytes& frame, CalledParty called) {
    if (CallsAgain(link, frame)) return LinkOpening::Reestablished;
    return called == CalledParty::Mailbox ? LinkOpening::MailboxCalled : LinkOpening::StationCalled;
}

void AcceptSABM(LinkLayer& layer, Link& link, const Bytes& frame, CalledParty called) {
    auto& c = link;
    const LinkOpening opening = OpeningOf(link, frame, called);
    c.SessionAddress = AnswerAddress(frame);
    c.RemoteCallsign = DecodeCallsign(frame, 7);
    c.SessionActive = c.Incoming = true;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(link);
    TakeLinkParameters(layer, link);
    NoteConnectionHeard(layer, link);
    SendUA(layer, frame);
    ReportConnected(layer, link, opening);
}

void HandleSABM(LinkLayer& layer, Link& link, const Bytes& frame) {
    const CalledParty called = WhoIsCalled(layer, link, frame);
    if (called == CalledParty::Nobody) return;
    if (called == CalledParty::Refused) return SendDM(layer, frame);
    if (CallFindsChannelBusy(layer, link, DecodeCallsign(frame, 7), DecodeCallsign(frame, 0)))
        return SendDM(layer, frame);
    AcceptSABM(layer, link, frame, called);
}

// Interop: Dire Wolf with MAXV22 > 0 calls with SABME first and falls back to
// SABM at once on a DM, only after several time-outs on silence.
void HandleSABME(LinkLayer& layer, Link& link, const Bytes& frame) {
    if (WhoIsCalled(layer, link, frame) != CalledParty::Nobody) SendDM(layer, frame);
}

void HandleDISC(LinkLayer& layer, Link& link, const Bytes& frame) {
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(link))) return;
    if (!link.SessionActive) return SendDM(layer, frame);
    if (!SameCallsign(DecodeCallsign(frame, 7), link.RemoteCallsign)) return;
    SendUA(layer, frame);
    EndWithMessage(layer, link, "Disconnected from ");
}

// Addressed like the session's own frames, so that a mailbox caller's DM ends
// the mailbox connection.
void HandleDM(LinkLayer& layer, Link& link, const Bytes& frame) {
    auto& c = link;
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(link))) return;
    if (!c.RemoteCallsign.empty() && !SameCallsign(DecodeCallsign(frame, 7), c.RemoteCallsign))
        return;
    if (c.DisconnectPending) return EndWithMessage(layer, link, "Disconnected from ");
    if (c.ConnectPending || c.AwaitingUA)
        return EndWithMessage(layer, link, "Connection refused by ");
    if (c.SessionActive) EndWithMessage(layer, link, "Disconnected by ");
}

}  // namespace

void HandleControlFrame(LinkLayer& layer, Link& link, std::uint8_t c, const Bytes& frame) {
    if (frame.size() < kAddressLength + 1) return;
    switch (c & ~kPollFinal) {
        case kSABM:
            return HandleSABM(layer, link, frame);
        case kSABME:
            return HandleSABME(layer, link, frame);
        case kDISC:
            return HandleDISC(layer, link, frame);
        case kDM:
            return HandleDM(layer, link, frame);
        case kUA:
            return HandleUA(layer, link, frame);
        default:
            return;
    }
}

void HandleUA(LinkLayer& layer, Link& link, const Bytes& frame) {
    auto& c = link;
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(link))) return;
    if (!c.RemoteCallsign.empty() && !SameCallsign(DecodeCallsign(frame, 7), c.RemoteCallsign))
        return;
    if (c.DisconnectPending) return EndWithMessage(layer, link, "Disconnected from ");
    if (!c.ConnectPending && !c.AwaitingUA) return;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(link);
    c.SessionActive = true;
    c.Incoming = false;
    TakeLinkParameters(layer, link);
    NoteConnectionHeard(layer, link);
    ReportConnected(layer, link, LinkOpening::Operator);
}
