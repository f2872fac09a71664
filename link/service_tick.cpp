// The service tick, run every 100 ms. Every step reads the time of day afresh;
// each channel's T1 and acknowledgement steps run after its SABM and DISC
// time-outs.
#include "link/service_tick.h"

#include <algorithm>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/received_acknowledgement.h"
#include "station/station.h"

namespace {

constexpr float kSecondsPerDay = 86400.0f;

float Now(Station& s) { return s.clock().TimeOfDay(); }

void ReadSerialKiss(Station& s) {
    if (s.ActiveTransport != Transport::Serial || !s.carrier().IsSerialOpen()) return;
    if (s.window.SerialMode == "NORMAL" || s.carrier().SerialBytesWaiting() < 1) return;
    AppendKissBytes(s, s.carrier().ReadSerialBytes());
}

// A closed frame is taken at once: waiting for quiet would hold every frame
// of a stream that never pauses for a whole tick.
void ProcessReceivedFrames(Station& s) {
    auto& t = s.tick;
    if (s.kiss.KissRxCount != t.LastKissRxCount) {
        t.LastKissRxCount = s.kiss.KissRxCount;
        t.LastKissRxChange = Now(s);
    }
    if (s.kiss.KissRxCount <= 0) return;
    const bool quiet = ElapsedSeconds(t.LastKissRxChange, Now(s)) >= kKissQuietSeconds;
    if (!quiet && !KissFrameWaiting(s.kiss)) return;
    if (!RunKissPass(s)) return;
    t.LastKissRxCount = s.kiss.KissRxCount;
    t.LastKissRxChange = Now(s);
}

void SendQueuedText(Station& s) {
    const auto& c = s.conn();
    if (c.SessionActive && !TransferRunning(s) && !c.TxQueue.empty() && LinkWindowOpen(s))
        ServiceTxQueue(s);
}

}  // namespace

float ElapsedSeconds(float start, float now) {
    return now >= start ? now - start : kSecondsPerDay - start + now;
}

bool RunKissPass(Station& s) {
    if (s.window.bProcessing) return false;
    s.window.bProcessing = true;
    try {
        ProcessKissBuffer(s);
    } catch (...) {
        // The failed frame is consumed already; the link layer raises to no one.
    }
    s.window.bProcessing = false;
    return true;
}

void ReceiveKissBytes(Station& s, const Bytes& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::int32_t room = std::max(kMaxKissHeldBytes - s.kiss.KissRxCount, 1);
        const std::size_t slice = std::min(bytes.size() - at, static_cast<std::size_t>(room));
        AppendKissBytes(s, bytes.data() + at, slice);
        at += slice;
        if (!RunKissPass(s)) {
            AppendKissBytes(s, bytes.data() + at, bytes.size() - at);
            return;
        }
    }
}

void ServiceTick(Station& s) {
    ReadSerialKiss(s);
    ProcessReceivedFrames(s);
    ForEachChannel(s.channels, [&s] {
        if (s.conn().ConnectPending) CheckSabmTimeout(s);
        if (s.conn().DisconnectPending) CheckDiscTimeout(s);
        CheckT1Timeout(s);
        CheckAcknowledgementDelay(s);
        SendQueuedText(s);
    });
}
