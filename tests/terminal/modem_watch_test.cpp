// The modem check: the traffic text beside the status line, the notice of a
// silent modem once per silent spell after the operator's minutes, and the
// notice, once, of a modem that hands our frames back.
#include "terminal/modem_watch.h"

#include <gtest/gtest.h>

#include "link/connection.h"
#include "station/station_tick.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"

namespace {

TEST(CarrierTrafficText, CountsAndTimeSinceTheLastFrame) {
    struct Case {
        CarrierTraffic traffic;
        float now;
        const char* text;
    };
    const Case cases[] = {
        {{}, 100, "RX 0  TX 0  heard nothing"},
        {{.FramesReceived = 12, .FramesSent = 5, .HeardAny = true, .LastHeard = 58},
         100,
         "RX 12  TX 5  heard 42 s ago"},
        {{.FramesReceived = 1, .HeardAny = true, .LastHeard = 86000},
         400,
         "RX 1  TX 0  heard 13 min ago"},
        {{.FramesReceived = 1, .FramesSent = 9, .EchoesHeard = 9, .HeardAny = true, .LastHeard = 0},
         3 * 3600 + 125,
         "RX 1  TX 9  heard 3 h 2 min ago  echoed 9"},
    };
    for (const auto& c : cases) EXPECT_EQ(CarrierTrafficText(c.traffic, c.now), c.text);
}

const std::string kSilent =
    "\r\n*** Nothing heard from the modem for 10 minutes - check the modem and the radio\r\n";

TEST(ModemWatch, SilenceIsToldOnceAfterTheMinutesAndAgainAfterAFrame) {
    TestStation t;
    ResetCarrierTraffic(t.s.links);
    t.RunFor(599.9);
    EXPECT_EQ(t.out.All("converse"), "");
    t.RunFor(0.1);
    EXPECT_EQ(t.out.All("converse"), kSilent);
    t.RunFor(700);
    EXPECT_EQ(t.out.All("converse"), kSilent);

    t.Receive(Ax25("CQ", "Q1AB", Marking::Command, kUI, 0xF0, "beacon"));
    t.out.Clear();
    t.RunFor(600);
    EXPECT_EQ(t.out.All("converse"), kSilent);
}

TEST(ModemWatch, ZeroMinutesOrNoCarrierTellsNothing) {
    TestStation off;
    off.s.links.parameters.silentModemMinutes = 0;
    ResetCarrierTraffic(off.s.links);
    TestStation closed;
    closed.carrier.tcp = false;
    ResetCarrierTraffic(closed.s.links);
    off.RunFor(1200);
    closed.RunFor(1200);
    EXPECT_EQ(off.out.All("converse"), "");
    EXPECT_EQ(closed.out.All("converse"), "");
}

TEST(ModemWatch, AnEchoingModemIsNamedOnce) {
    TestStation t;
    ResetCarrierTraffic(t.s.links);
    for (int i = 0; i < 2; ++i) {
        t.s.link(0).RemoteCallsign = "Q1AB";
        ConnectToRemote(t.s.links, t.s.link(0));
        t.Receive(Unkiss(t.carrier.written.back()));
        DisconnectTerminal(t.s.links, t.s.link(0));
        t.RunFor(0.1);
    }
    EXPECT_EQ(t.s.links.traffic.EchoesHeard, 2);
    const std::string all = t.out.All("converse");
    const std::string told =
        "*** The modem sends our own frames back: they are counted and not acted on";
    ASSERT_NE(all.find(told), std::string::npos);
    EXPECT_EQ(all.find(told), all.rfind(told));
}

}  // namespace
