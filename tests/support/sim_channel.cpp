#include "support/sim_channel.h"

#include <algorithm>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "station/station_tick.h"
#include "support/ax25_frames.h"

namespace {
constexpr double kTickSeconds = 0.1;
// Flags and frame check sequence around each frame on the air.
constexpr std::size_t kHdlcOverhead = 4;

std::filesystem::path StationFolder(const ChannelOptions& options, const char* name) {
    if (options.folder.empty()) return {};
    std::filesystem::create_directories(options.folder / name);
    return options.folder / name;
}

// The AX.25 bytes of a KISS frame: its escapes are not on the air.
std::size_t AirBytes(const Bytes& kiss) {
    std::size_t escapes = 0;
    for (std::uint8_t b : kiss) escapes += b == FESC;
    return kiss.size() - 3 - escapes + kHdlcOverhead;
}
}  // namespace

SimChannel::SimChannel(const std::string& callA, const std::string& callB, ChannelOptions options)
    : a(callA, StationFolder(options, "a")),
      b(callB, StationFolder(options, "b")),
      options_(options),
      random_(options.seed),
      start_(a.Time()),
      now_(start_),
      nextTick_(start_ + kTickSeconds) {}

std::function<void(const Bytes&)> SimChannel::HearingStation(TestStation& station) {
    return [this, &station](const Bytes& kiss) {
        if (beforeArrival) beforeArrival(station, Unkiss(kiss));
        if (takeArrival && takeArrival(station, Unkiss(kiss))) return;
        AppendKissBytes(station.s.links, kiss);
        RunKissPass(station.s.links);
    };
}

void SimChannel::LoseNextFrameOf(const TestStation& from) { ++From(from).toLose; }

void SimChannel::Replace(const TestStation& station, SimPeer& peer) {
    peer_ = &peer;
    From(station).written = &peer.written;
    Direction& toPeer = &station == &a ? ba_ : ab_;
    toPeer.hear = [this, &peer](const Bytes& kiss) { peer.Hear(Unkiss(kiss), now_); };
}

bool SimChannel::Connect(TestStation& from, TestStation& to, double maxSeconds) {
    return Call(from, to.s.links.MyCallsign, maxSeconds) &&
           RunUntil([&] { return to.s.link(0).SessionActive; }, maxSeconds);
}

bool SimChannel::Call(TestStation& from, const std::string& callsign, double maxSeconds) {
    from.s.link(0).RemoteCallsign = callsign;
    ConnectToRemote(from.s.links, from.s.link(0));
    return RunUntil([&] { return from.s.link(0).SessionActive; }, maxSeconds);
}

void SimChannel::Type(TestStation& from, const std::string& text) {
    QueueTxText(from.s.links, from.s.link(0), text);
    ServiceTxQueue(from.s.links, from.s.link(0));
}

bool SimChannel::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double until = now_ + maxSeconds;
    while (!done()) {
        if (now_ >= until) return false;
        Step();
    }
    return true;
}

void SimChannel::Run(double seconds) {
    RunUntil([] { return false; }, seconds);
}

void SimChannel::Step() {
    Transmit(ab_);
    Transmit(ba_);
    Transmit(third_);
    now_ += options_.stepSeconds;
    a.SetTime(now_);
    b.SetTime(now_);
    Deliver(ab_);
    Deliver(ba_);
    Deliver(third_);
    if (now_ + 1e-9 < nextTick_) return;
    nextTick_ += kTickSeconds;
    ServiceTick(a.s);
    ServiceTick(b.s);
    if (peer_) peer_->Tick(now_);
}

void SimChannel::Transmit(Direction& d) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const auto& written = *d.written;
    for (; d.taken < written.size(); ++d.taken) {
        double arrival = now_ + options_.delaySeconds;
        if (options_.baud > 0) {
            busyUntil_ = std::max(busyUntil_, now_) + options_.txDelaySeconds +
                         AirBytes(written[d.taken]) * 8.0 / options_.baud;
            arrival = busyUntil_;
        }
        // Drawn for every frame, so a planned loss leaves the seed's sequence as it was.
        bool lost = chance(random_) < options_.lossRate;
        if (d.toLose > 0) {
            --d.toLose;
            lost = true;
        }
        if (lost) {
            ++lostFrames_;
            continue;
        }
        d.queue.push_back({arrival, written[d.taken]});
    }
}

void SimChannel::Deliver(Direction& d) {
    while (!d.queue.empty() && d.queue.front().arrival <= now_ + 1e-9) {
        const Bytes bytes = std::move(d.queue.front().bytes);
        d.queue.pop_front();
        d.hear(bytes);
    }
}
