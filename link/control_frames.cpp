// Connection management's answers to the U-frames a remote sends: SABM accepted
// or refused; SABME refused with DM on a 2.0-only station, so that an AX.25 2.2
// peer falls back to SABM at once, or else taken as SABM is for a modulo-128
// link; DISC, UA, DM, and DM or FRMR to our SABME or our XID.
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/link_layer.h"
#include "link/parameter_negotiation.h"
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

void AcceptSABM(LinkLayer& layer, Link& link, const Bytes& frame, CalledParty called,
                Modulo modulo) {
    auto& c = link;
    const LinkOpening opening = OpeningOf(link, frame, called);
    // Interop: the Linux kernel's stack answers an XID it does not know so.
    const bool resetForXid = opening == LinkOpening::Reestablished && c.XidPending;
    c.SessionAddress = AnswerAddress(frame);
    c.RemoteCallsign = DecodeCallsign(frame, 7);
    c.SessionActive = c.Incoming = true;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = c.CallsExtended = false;
    ClearLinkVariables(link, modulo);
    TakeLinkParameters(layer, link);
    NoteConnectionHeard(layer, link);
    SendUA(layer, frame);
    if (resetForXid) XidAnsweredWithReset(layer, link);
    ReportConnected(layer, link, opening);
}

// SABM sets up a modulo-8 link, SABME a modulo-128 one.
void HandleSABM(LinkLayer& layer, Link& link, const Bytes& frame, Modulo modulo) {
    const CalledParty called = WhoIsCalled(layer, link, frame);
    if (called == CalledParty::Nobody) return;
    if (called == CalledParty::Refused) return SendDM(layer, frame);
    if (CallFindsChannelBusy(layer, link, DecodeCallsign(frame, 7), DecodeCallsign(frame, 0)))
        return SendDM(layer, frame);
    AcceptSABM(layer, link, frame, called, modulo);
}

// Interop: Dire Wolf with MAXV22 > 0 calls with SABME first and falls back to
// SABM at once on a DM, only after several time-outs on silence.
void HandleSABME(LinkLayer& layer, Link& link, const Bytes& frame) {
    if (layer.parameters.version != Ax25Version::V20Only)
        return HandleSABM(layer, link, frame, Modulo::OneTwentyEight);
    if (WhoIsCalled(layer, link, frame) != CalledParty::Nobody) SendDM(layer, frame);
}

// The answer is to our call (or session): to its local callsign, from its remote.
bool FromOurRemote(const Link& c, const Bytes& frame) {
    if (!SameCallsign(DecodeCallsign(frame, 0), SessionLocalCall(c))) return false;
    return c.RemoteCallsign.empty() || SameCallsign(DecodeCallsign(frame, 7), c.RemoteCallsign);
}

bool RefusesOurSabme(const Link& c, const Bytes& frame) {
    return c.ConnectPending && c.CallsExtended && FromOurRemote(c, frame);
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
    if (!FromOurRemote(c, frame)) return;
    if (RefusesOurSabme(c, frame)) return FallBackToSabm(layer, link);
    if (c.DisconnectPending) return EndWithMessage(layer, link, "Disconnected from ");
    if (c.XidPending) return XidRefused(layer, link);
    if (c.ConnectPending || c.AwaitingUA)
        return EndWithMessage(layer, link, "Connection refused by ");
    if (c.SessionActive) EndWithMessage(layer, link, "Disconnected by ");
}

}  // namespace

void HandleControlFrame(LinkLayer& layer, Link& link, std::uint8_t c, const Bytes& frame) {
    if (frame.size() < kAddressLength + 1) return;
    switch (c & ~kPollFinal) {
        case kSABM:
            return HandleSABM(layer, link, frame, Modulo::Eight);
        case kSABME:
            return HandleSABME(layer, link, frame);
        case kDISC:
            return HandleDISC(layer, link, frame);
        case kDM:
            return HandleDM(layer, link, frame);
        case kUA:
            return HandleUA(layer, link, frame);
        case kXID:
            return HandleXid(layer, link, frame);
        case kFRMR:
            if (RefusesOurSabme(link, frame)) return FallBackToSabm(layer, link);
            if (link.XidPending && FromOurRemote(link, frame)) XidRefused(layer, link);
            return;
        default:
            return;
    }
}

void HandleUA(LinkLayer& layer, Link& link, const Bytes& frame) {
    auto& c = link;
    if (!FromOurRemote(c, frame)) return;
    if (c.DisconnectPending) return EndWithMessage(layer, link, "Disconnected from ");
    if (!c.ConnectPending && !c.AwaitingUA) return;
    if (c.SabmeRefused) {
        PeerDialect dialect = c.RemoteDialect;
        dialect.refusesSabme = true;
        LearnDialect(layer, link, dialect);
    }
    const Modulo modulo = c.CallsExtended ? Modulo::OneTwentyEight : Modulo::Eight;
    c.ConnectPending = c.AwaitingUA = c.DisconnectPending = c.CallsExtended = false;
    ClearLinkVariables(link, modulo);
    c.SessionActive = true;
    c.Incoming = false;
    TakeLinkParameters(layer, link);
    NoteConnectionHeard(layer, link);
    ReportConnected(layer, link, LinkOpening::Operator);
    StartNegotiation(layer, link);
}
