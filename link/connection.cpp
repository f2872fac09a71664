// Connection management initiated by this station: connect with SABM (or
// SABME, falling back to SABM) retries,
// disconnect with DISC retries, the reset after every ending. The answers to
// frames received from the remote are in control_frames.cpp.
#include "link/connection.h"

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/service_tick.h"

namespace {

float Now(LinkLayer& layer) { return layer.clock().Seconds(); }

void ClearRetries(Link& c) {
    c.SabmRetryCount = c.DiscRetryCount = 0;
    c.SabmSentTime = c.DiscSentTime = 0;
}

}  // namespace

void AppendPrompt(LinkLayer& layer, Link& link) { layer.out(link).AppendConverseText("\r\ncmd:"); }

void ClearLinkVariables(Link& link, Modulo modulo) {
    auto& c = link;
    ClearRetries(c);
    c.modulo = modulo;
    for (SequenceNumber* v : {&c.SendSeq, &c.RecvSeq, &c.AckSeq, &c.AckedRecvSeq})
        v->Restart(modulo);
    c.OutstandingCount = 0;
    c.TxQueue.clear();
    c.LastSentText.clear();
    c.Unacknowledged.clear();
    c.HeldOutOfSequence.clear();
    c.SelectivelyRejected.clear();
    c.HeldInformation.clear();
    c.T1Running = c.TimerRecovery = false;
    c.T1StartTime = 0;
    c.FlightOctets = 0;
    c.RetryCount = c.T1Backoff = 0;
    c.RejectSent = c.PollPending = c.AckPending = false;
    c.OctetAirTime = 0;
    c.LastIFrameArrival = -1;
    c.LastOctetSample = 0;
    c.LargestReceivedField = 0;
    c.RoundTripSample = false;
    c.XidPending = false;
    c.XidSentTime = 0;
    c.SelectiveReject = modulo == Modulo::OneTwentyEight;
    c.RxLineEnds.Reset();
    c.Reassembly.Reset();
}

void InitLinkState(LinkLayer& layer, Link& link) {
    auto& c = link;
    c.MaxOutstanding = 1;
    c.SessionActive = c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    c.CallsExtended = c.SabmeRefused = false;
    ClearLinkVariables(link);
    c.RemoteCallsign.clear();
    c.DigipeaterPath.clear();
    c.CallParameters.reset();
    layer.events().Reset(link.Channel);
}

void InitLinks(LinkLayer& layer) {
    for (int i = 0; i < layer.Count; ++i) InitLinkState(layer, layer[i]);
    InitKissBuffer(layer);
}

void ConnectToRemote(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (layer.MyCallsign.empty())
        return layer.out(link).AppendConverseText("*** Set your callsign first\r\n");
    if (c.RemoteCallsign.empty())
        return layer.out(link).AppendConverseText("*** No remote callsign - type C <callsign>\r\n");
    if (c.SessionActive) return layer.out(link).AppendConverseText("*** Already connected\r\n");
    c.SabmRetryCount = 0;
    c.ConnectPending = c.AwaitingUA = true;
    c.SabmeRefused = false;
    c.RemoteDialect = layer.events().KnownDialect(c.RemoteCallsign);
    c.CallsExtended = SessionParameters(layer, link).version == Ax25Version::V22First &&
                      !c.RemoteDialect.refusesSabme;
    SendSABM(layer, link);
}

void ConnectToRemote(LinkLayer& layer, Link& link, const std::string& remote,
                     const std::vector<std::string>& path) {
    link.RemoteCallsign = remote;
    link.DigipeaterPath = path;
    ConnectToRemote(layer, link);
}

void SendSABM(LinkLayer& layer, Link& link) {
    auto& c = link;
    c.SessionAddress = BuildAddress(c.RemoteCallsign, layer.MyCallsign, c.DigipeaterPath);
    const std::uint8_t control = c.CallsExtended ? kSABME : kSABM;
    SendKissAx25(layer, BuildFrame(c.SessionAddress, Marking::Command, control | kPollFinal));
    c.SabmSentTime = Now(layer);
    layer.out(link).ShowStatus("Connecting to " + c.RemoteCallsign + "...");
}

void FallBackToSabm(LinkLayer& layer, Link& link) {
    link.CallsExtended = false;
    link.SabmeRefused = true;
    link.SabmRetryCount = 0;
    SendSABM(layer, link);
}

void LearnDialect(LinkLayer& layer, Link& link, const PeerDialect& dialect) {
    if (dialect == link.RemoteDialect) return;
    link.RemoteDialect = dialect;
    layer.events().DialectLearned(link.RemoteCallsign, dialect);
}

void CheckSabmTimeout(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (c.SessionActive) {
        c.ConnectPending = c.AwaitingUA = false;
        return;
    }
    if (ElapsedSeconds(c.SabmSentTime, Now(layer)) < kSabmRetrySeconds) return;
    ++c.SabmRetryCount;
    if (c.CallsExtended && c.SabmRetryCount >= kSabmeTries) return FallBackToSabm(layer, link);
    if (c.SabmRetryCount <= kSabmRetries) return SendSABM(layer, link);
    const std::string remote = c.RemoteCallsign;
    c.RemoteCallsign.clear();
    c.ConnectPending = c.AwaitingUA = false;
    c.SabmRetryCount = 0;
    c.SabmSentTime = 0;
    layer.out(link).ShowStatus("Ready");
    layer.out(link).AppendConverseText("\r\n*** No response from " + remote + "\r\n");
    AppendPrompt(layer, link);
}

void SendUA(LinkLayer& layer, const Bytes& frame) { SendKissAx25(layer, BuildAnswer(frame, kUA)); }

void SendDM(LinkLayer& layer, const Bytes& frame) {
    if (!layer.dmPacing.MaySend(DecodeCallsign(frame, kAddressBytes), Now(layer))) return;
    SendKissAx25(layer, BuildAnswer(frame, kDM));
}

void SendDISC(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.SessionActive) return;
    const Bytes frame = BuildFrame(c.SessionAddress, Marking::Command, kDISC | kPollFinal);
    c.DisconnectPending = true;
    c.ConnectPending = c.AwaitingUA = false;
    c.DiscSentTime = Now(layer);
    SendKissAx25(layer, frame);
}

void CheckDiscTimeout(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.SessionActive) {
        c.DisconnectPending = false;
        return;
    }
    if (ElapsedSeconds(c.DiscSentTime, Now(layer)) < kDiscRetrySeconds) return;
    if (++c.DiscRetryCount <= kDiscRetries) return SendDISC(layer, link);
    const std::string remote = c.RemoteCallsign;
    ResetSession(layer, link);
    layer.out(link).AppendConverseText("\r\n*** Disconnected from " + remote +
                                       " - no UA/DM received\r\n");
    AppendPrompt(layer, link);
    layer.out(link).ShowStatus("Ready");
}

void DisconnectTerminal(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (c.SessionActive) {
        if (c.DisconnectPending)
            return layer.out(link).AppendConverseText("*** Disconnect already in progress\r\n");
        return SendDISC(layer, link);
    }
    if (c.ConnectPending) return CancelConnectAttempt(layer, link);
    ResetSession(layer, link);
    layer.out(link).ShowStatus("Ready");
    layer.out(link).AppendConverseText("*** Not connected\r\n");
}

void CancelConnectAttempt(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.ConnectPending) return;
    c.ConnectPending = c.AwaitingUA = false;
    c.SabmRetryCount = 0;
    c.RemoteCallsign.clear();
    layer.out(link).ShowStatus("Ready");
    layer.out(link).AppendConverseText("*** Connect attempt cancelled\r\n");
    AppendPrompt(layer, link);
}

std::string SessionLocalCall(const Link& c) { return DecodeCallsign(c.SessionAddress, 7); }

bool SessionLocalIs(const Link& c, const std::string& callsign) {
    return AddressHolds(c.SessionAddress, 7, callsign);
}

bool SessionRemoteIs(const Link& c, const std::string& callsign) {
    return AddressHolds(c.SessionAddress, 0, callsign);
}

bool SessionPathIs(const Link& c, const std::vector<Digipeater>& receivedPath) {
    const std::size_t n = c.SessionAddress.DigipeaterCount();
    if (receivedPath.size() != n) return false;
    for (std::size_t k = 0; k < n; ++k) {
        const auto at = static_cast<int>(kAddressLength + k * kAddressBytes);
        if (!AddressHolds(c.SessionAddress, at, receivedPath[n - 1 - k].callsign)) return false;
    }
    return true;
}

bool CarrierHeldByAnotherChannel(LinkLayer& layer, Link& link) {
    for (int i = 0; i < layer.Count; ++i) {
        if (i == link.Channel || !layer[i].SessionActive) continue;
        layer.out(link).AppendConverseText("*** Channel " + std::to_string(i + 1) +
                                           " is connected - disconnect it first\r\n");
        return true;
    }
    return false;
}

void ResetSession(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (c.SessionActive) layer.events().Ended(link.Channel);
    c.SessionActive = c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    c.CallsExtended = c.SabmeRefused = false;
    ClearLinkVariables(link);
    layer.events().Reset(link.Channel);
}
