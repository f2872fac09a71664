// The station's bytes arrive on its port's thread, frames Dire Wolf hears on
// the KISS client's reader thread; the port keeps an echo and a heard frame
// from interleaving on the way to the station. The station connects only once
// the proxy is built, so the upstream client is there before its first frame.
#include "harness/echoing_kiss_proxy.h"

EchoingKissProxy::EchoingKissProxy(std::uint16_t upstreamKissPort)
    : station_([this](const Bytes& b) { FromStation(b); }) {
    upstream_ = std::make_unique<KissClient>(
        upstreamKissPort, std::chrono::seconds(15),
        [this](const Bytes& ax25) { station_.Send(KissWrap(0x00, ax25)); });
}

EchoingKissProxy::~EchoingKissProxy() {
    station_.Stop();
    upstream_.reset();
}

std::vector<Bytes> EchoingKissProxy::Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void EchoingKissProxy::FromStation(const Bytes& kissBytes) {
    decoder_.Feed(kissBytes, [this](Bytes frame) {
        if (frame.size() < 2 || (frame[0] & 0x0F) != 0x00) return;
        const Bytes ax25(frame.begin() + 1, frame.end());
        upstream_->SendData(ax25);
        {
            std::lock_guard lock(mutex_);
            sent_.push_back(ax25);
        }
        station_.Send(KissWrap(0x00, ax25));
    });
}
