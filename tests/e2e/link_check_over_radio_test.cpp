// The link check on the air: a station on Dire Wolf A pings one of ours on
// Dire Wolf B, which answers the TEST command, and the round trip it reports
// is that of a call's SABM and UA on the same channel: a TEST costs the
// channel what a connection's first exchange does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <regex>

#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "terminal/converse_input.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kCaller = "N0CALL-1";
constexpr const char* kRemote = "Q1AB";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(LinkCheckOverRadio, PingRoundTripMatchesTheCallsSabmToUa) {
    RadioChannelOptions options;
    options.baud = 1200;
    RadioChannel channel(options);
    HeadlessStation remote(channel.KissPortB(), kRemote);
    HeadlessStation caller(channel.KissPortA(), kCaller);
    auto report = [&] { return caller.FailureReport() + channel.Logs(); };

    // Three calls and three pings, alternating, so that both see the channel alike.
    constexpr int kRounds = 3;
    std::vector<double> sabmToUa, pings;
    const std::regex answered(R"(\*\*\* Ping Q1AB: answer in ([0-9.]+) s)");
    for (int round = 1; round <= kRounds; ++round) {
        caller.Call(kRemote);
        ASSERT_TRUE(caller.WaitConnected(30s)) << report();
        const std::vector<double> sabm = caller.TimesOf("> \\S+ cmd SABM");
        const std::vector<double> ua = caller.TimesOf("< \\S+ res UA");
        ASSERT_EQ(sabm.size(), static_cast<std::size_t>(round)) << report();
        ASSERT_EQ(ua.size(), 2u * round - 1) << report();
        sabmToUa.push_back(ua.back() - sabm.back());
        caller.Disconnect();
        ASSERT_TRUE(caller.WaitDisconnected(30s)) << report();

        caller.With([](Station& s) { HandleLocalCommand(s, 0, "PING Q1AB"); });
        ASSERT_TRUE(caller.WaitUntil(
            [&](const Station&, const RecordingOutput& out) {
                const std::string shown = out.All("converse");
                return std::distance(
                           std::sregex_iterator(shown.begin(), shown.end(), answered),
                           std::sregex_iterator()) == round;
            },
            20s))
            << report();
        const std::string shown = caller.ConverseText();
        std::smatch last;
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), answered);
             it != std::sregex_iterator(); ++it)
            last = *it;
        pings.push_back(std::stod(last[1]));
    }
    EXPECT_EQ(caller.CountFrames("< Q1AB>N0CALL-1 res TEST P/F"), kRounds) << report();

    const double call = Median(sabmToUa), ping = Median(pings);
    std::cout << "SABM to UA " << call << " s, ping " << ping << " s\n";
    EXPECT_LE(std::abs(ping - call), 0.2 * call) << report();
}

}  // namespace
