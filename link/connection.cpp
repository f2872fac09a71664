// Connection management initiated by this station: connect with SABM retries,
// disconnect with DISC retries, the reset after every ending. The answers to
// frames received from the remote are in control_frames.cpp.
#include "link/connection.h"

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "station/station.h"

namespace {

float Now(Station& s) { return s.clock().TimeOfDay(); }

void ClearRetries(ConnectionState& c) {
    c.SabmRetryCount = c.DiscRetryCount = 0;
    c.SabmSentTime = c.DiscSentTime = 0;
}

}  // namespace

void AppendPrompt(Station& s) { s.out().AppendConverseText("\r\ncmd:"); }

void ClearLinkVariables(Station& s) {
    auto& c = s.conn();
    ClearRetries(c);
    c.SendSeq = c.RecvSeq = c.AckSeq = 0;
    c.OutstandingCount = 0;
    c.TxQueue.clear();
    c.LastSentText.clear();
    c.Unacknowledged.clear();
    c.HeldInformation.clear();
    c.T1Running = c.TimerRecovery = false;
    c.T1StartTime = 0;
    c.RetryCount = c.T1Backoff = 0;
    c.RejectSent = c.PollPending = c.AckPending = false;
    c.AckedRecvSeq = 0;
    c.OctetAirTime = 0;
    c.RoundTripSample = false;
    c.RxLineEnds.Reset();
}

void InitLinkState(Station& s) {
    auto& c = s.conn();
    c.MaxOutstanding = 1;
    c.SessionActive = c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(s);
    c.RemoteCallsign.clear();
    c.DigipeaterPath.clear();
    InitKissBuffer(s);
    s.linkEvents().Reset(s.channels.InHand);
}

void ConnectToRemote(Station& s) {
    auto& c = s.conn();
    if (s.MyCallsign.empty()) return s.out().AppendConverseText("*** Set your callsign first\r\n");
    if (c.RemoteCallsign.empty())
        return s.out().AppendConverseText("*** No remote callsign - type C <callsign>\r\n");
    if (c.SessionActive) return s.out().AppendConverseText("*** Already connected\r\n");
    c.SabmRetryCount = 0;
    c.ConnectPending = c.AwaitingUA = true;
    SendSABM(s);
}

void SendSABM(Station& s) {
    auto& c = s.conn();
    c.SessionAddress = BuildAddress(c.RemoteCallsign, s.MyCallsign, c.DigipeaterPath);
    SendKissAx25(s, BuildFrame(c.SessionAddress, Marking::Command, kSABM | kPollFinal));
    c.SabmSentTime = Now(s);
    s.out().ShowStatus("Connecting to " + c.RemoteCallsign + "...");
}

void CheckSabmTimeout(Station& s) {
    auto& c = s.conn();
    if (c.SessionActive) {
        c.ConnectPending = c.AwaitingUA = false;
        return;
    }
    if (ElapsedSeconds(c.SabmSentTime, Now(s)) < kSabmRetrySeconds) return;
    if (++c.SabmRetryCount <= kSabmRetries) return SendSABM(s);
    const std::string remote = c.RemoteCallsign;
    c.RemoteCallsign.clear();
    c.ConnectPending = c.AwaitingUA = false;
    c.SabmRetryCount = 0;
    c.SabmSentTime = 0;
    s.out().ShowStatus("Ready");
    s.out().AppendConverseText("\r\n*** No response from " + remote + "\r\n");
    AppendPrompt(s);
}

void SendUA(Station& s, const Bytes& frame) { SendKissAx25(s, BuildAnswer(frame, kUA)); }

void SendDM(Station& s, const Bytes& frame) { SendKissAx25(s, BuildAnswer(frame, kDM)); }

void SendDISC(Station& s) {
    auto& c = s.conn();
    if (!c.SessionActive) return;
    const Bytes frame = BuildFrame(c.SessionAddress, Marking::Command, kDISC | kPollFinal);
    c.DisconnectPending = true;
    c.ConnectPending = c.AwaitingUA = false;
    c.DiscSentTime = Now(s);
    SendKissAx25(s, frame);
}

void CheckDiscTimeout(Station& s) {
    auto& c = s.conn();
    if (!c.SessionActive) {
        c.DisconnectPending = false;
        return;
    }
    if (ElapsedSeconds(c.DiscSentTime, Now(s)) < kDiscRetrySeconds) return;
    if (++c.DiscRetryCount <= kDiscRetries) return SendDISC(s);
    const std::string remote = c.RemoteCallsign;
    ResetSession(s);
    s.out().AppendConverseText("\r\n*** Disconnected from " + remote + " - no UA/DM received\r\n");
    AppendPrompt(s);
    s.out().ShowStatus("Ready");
}

void DisconnectTerminal(Station& s) {
    auto& c = s.conn();
    if (c.SessionActive) {
        if (c.DisconnectPending)
            return s.out().AppendConverseText("*** Disconnect already in progress\r\n");
        return SendDISC(s);
    }
    if (c.ConnectPending) return CancelConnectAttempt(s);
    ResetSession(s);
    s.out().ShowStatus("Ready");
    s.out().AppendConverseText("*** Not connected\r\n");
}

void CancelConnectAttempt(Station& s) {
    auto& c = s.conn();
    if (!c.ConnectPending) return;
    c.ConnectPending = c.AwaitingUA = false;
    c.SabmRetryCount = 0;
    c.RemoteCallsign.clear();
    s.out().ShowStatus("Ready");
    s.out().AppendConverseText("*** Connect attempt cancelled\r\n");
    AppendPrompt(s);
}

std::string SessionLocalCall(const ConnectionState& c) {
    return DecodeCallsign(c.SessionAddress, 7);
}

bool SessionLocalIs(const ConnectionState& c, const std::string& callsign) {
    return AddressHolds(c.SessionAddress, 7, callsign);
}

bool SessionRemoteIs(const ConnectionState& c, const std::string& callsign) {
    return AddressHolds(c.SessionAddress, 0, callsign);
}

bool CarrierHeldByAnotherChannel(Station& s) {
    for (int i = 0; i < s.channels.Count; ++i) {
        if (i == s.channels.InHand || !s.channels.Records[i].conn.SessionActive) continue;
        s.out().AppendConverseText("*** Channel " + std::to_string(i + 1) +
                                   " is connected - disconnect it first\r\n");
        return true;
    }
    return false;
}

void ResetSession(Station& s) {
    try {
        s.progress().StopTimer();
    } catch (...) {
        // The progress window may be gone; the reset goes on regardless.
    }
    auto& c = s.conn();
    if (c.SessionActive) s.linkEvents().Ended(s.channels.InHand);
    c.SessionActive = c.ConnectPending = c.AwaitingUA = c.DisconnectPending = false;
    ClearLinkVariables(s);
    s.linkEvents().Reset(s.channels.InHand);
}
