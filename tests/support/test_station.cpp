#include "support/test_station.h"

#include <cmath>

#include "link/connection.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "station/station_tick.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "terminal/beacon.h"

TestStation::TestStation(const std::string& myCallsign, std::filesystem::path programFolder)
    : s(Platform{.output = &out,
                 .clock = &clock,
                 .carrier = &carrier,
                 .progress = &progress,
                 .dialogs = &dialogs,
                 .userSettings = &settings,
                 .files = &files,
                 .attention = &attention,
                 .diskSpace = &disk},
        std::move(programFolder)) {
    SetTime(time_);
    InitLinks(s.links);
    s.links.MyCallsign = myCallsign;
    s.links.transport = Transport::Tcp;
}

void TestStation::Receive(const Bytes& ax25) {
    AppendKissBytes(s.links, Kiss(ax25));
    RunKissPass(s.links);
}

std::vector<std::string> TestStation::Sent() {
    std::vector<std::string> frames;
    for (; seen_ < carrier.written.size(); ++seen_)
        frames.push_back(ToHex(Unkiss(carrier.written[seen_])));
    return frames;
}

void TestStation::SetTime(double timeOfDay) {
    time_ = timeOfDay;
    clock.now = static_cast<float>(std::fmod(time_, 86400.0));
}

void TestStation::RunFor(double seconds) {
    logged_ = carrier.written.size();
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) {
        SetTime(time_ + 0.1);
        ServiceTick(s);
        BeaconTick(s);
        for (; logged_ < carrier.written.size(); ++logged_)
            log.push_back({time_, ToHex(Unkiss(carrier.written[logged_]))});
    }
}

void TestStation::Connect(const std::string& remote) {
    s.link(0).RemoteCallsign = remote;
    ConnectToRemote(s.links, s.link(0));
    Receive(Ax25(s.links.MyCallsign, remote, Marking::Response, 0x73));
    Sent();
    out.Clear();
}
