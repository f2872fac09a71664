// The link layer's tick. Every step reads the clock afresh; each link's
// T1 and acknowledgement steps run after its SABM and DISC time-outs.
#include "link/service_tick.h"

#include <algorithm>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/parameter_negotiation.h"
#include "link/received_acknowledgement.h"
#include "link/retransmission.h"

namespace {

constexpr float kSecondsPerDay = 86400.0f;

float Now(LinkLayer& layer) { return layer.clock().Seconds(); }

// A closed frame is taken at once: waiting for quiet would hold every frame
// of a stream that never pauses for a whole tick.
void ProcessReceivedFrames(LinkLayer& layer) {
    auto& t = layer.tick;
    if (layer.kiss.KissRxCount != t.LastKissRxCount) {
        t.LastKissRxCount = layer.kiss.KissRxCount;
        t.LastKissRxChange = Now(layer);
    }
    if (layer.kiss.KissRxCount <= 0) return;
    const bool quiet = ElapsedSeconds(t.LastKissRxChange, Now(layer)) >= kKissQuietSeconds;
    if (!quiet && !KissFrameWaiting(layer.kiss)) return;
    if (!RunKissPass(layer)) return;
    t.LastKissRxCount = layer.kiss.KissRxCount;
    t.LastKissRxChange = Now(layer);
}

void SendQueuedText(LinkLayer& layer, Link& link) {
    const auto& c = link;
    if (c.SessionActive && !TransferRunning(layer, link) && !c.TxQueue.empty() &&
        LinkWindowOpen(link))
        ServiceTxQueue(layer, link);
}

}  // namespace

float ElapsedSeconds(float start, float now) {
    return now >= start ? now - start : kSecondsPerDay - start + now;
}

bool RunKissPass(LinkLayer& layer) {
    if (layer.Processing) return false;
    layer.Processing = true;
    try {
        ProcessKissBuffer(layer);
    } catch (...) {
        // The failed frame is consumed already; the link layer raises to no one.
    }
    layer.Processing = false;
    return true;
}

void ReceiveKissBytes(LinkLayer& layer, const Bytes& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::int32_t room = std::max(kMaxKissHeldBytes - layer.kiss.KissRxCount, 1);
        const std::size_t slice = std::min(bytes.size() - at, static_cast<std::size_t>(room));
        AppendKissBytes(layer, bytes.data() + at, slice);
        at += slice;
        if (!RunKissPass(layer)) {
            AppendKissBytes(layer, bytes.data() + at, bytes.size() - at);
            return;
        }
    }
}

void LinkTick(LinkLayer& layer) {
    ProcessReceivedFrames(layer);
    for (int i = 0; i < layer.Count; ++i) {
        Link& link = layer[i];
        if (link.ConnectPending) CheckSabmTimeout(layer, link);
        if (link.DisconnectPending) CheckDiscTimeout(layer, link);
        CheckT1Timeout(layer, link);
        CheckXidTimeout(layer, link);
        CheckT3Timeout(layer, link);
        CheckAcknowledgementDelay(layer, link);
        SendQueuedText(layer, link);
    }
}
