#include "link/carrier_traffic.h"

#include <algorithm>

#include "link/link_layer.h"
#include "link/service_tick.h"

namespace {
// Enough for a full window of I-frames and the supervisory frames between them.
constexpr std::size_t kKeptCopies = 40;

void ForgetOldCopies(CarrierTraffic& t, float now) {
    while (!t.recentlySent.empty() &&
           (t.recentlySent.size() > kKeptCopies ||
            ElapsedSeconds(t.recentlySent.front().sentAt, now) > kEchoWindowSeconds))
        t.recentlySent.pop_front();
}
}  // namespace

void ResetCarrierTraffic(LinkLayer& layer) {
    layer.traffic = CarrierTraffic{.Opened = true};
    layer.traffic.OpenedAt = layer.clock().Seconds();
}

void CountFrameSent(LinkLayer& layer, const Bytes& ax25) {
    CarrierTraffic& t = layer.traffic;
    const float now = layer.clock().Seconds();
    ++t.FramesSent;
    t.recentlySent.push_back({ax25, now});
    ForgetOldCopies(t, now);
}

bool CountFrameReceived(LinkLayer& layer, const Bytes& ax25) {
    CarrierTraffic& t = layer.traffic;
    const float now = layer.clock().Seconds();
    ForgetOldCopies(t, now);
    const auto copy = std::find_if(t.recentlySent.begin(), t.recentlySent.end(),
                                   [&](const SentFrameCopy& c) { return c.frame == ax25; });
    if (copy != t.recentlySent.end()) {
        // Each sending comes back once: a second copy is a frame of its own.
        t.recentlySent.erase(copy);
        ++t.EchoesHeard;
        return true;
    }
    ++t.FramesReceived;
    t.HeardAny = true;
    t.LastHeard = now;
    return false;
}
