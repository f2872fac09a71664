// The carrier's counts: frames each way, the last frame heard, and our own
// frames handed back by the modem, which are listed once but never acted on.
#include "link/carrier_traffic.h"

#include <gtest/gtest.h>

#include "link/connection.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

TEST(CarrierTraffic, CountsFramesEachWayAndWhenOneWasLastHeard) {
    TestStation t;
    ResetCarrierTraffic(t.s.links);
    t.Connect("Q1AB");  // our SABM out, its UA in
    t.RunFor(1.5);
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, 0x00, 0xF0, "hi"));  // acknowledged
    const CarrierTraffic& c = t.s.links.traffic;
    EXPECT_EQ(c.FramesReceived, 2);
    EXPECT_EQ(c.FramesSent, 2);
    EXPECT_EQ(c.EchoesHeard, 0);
    EXPECT_TRUE(c.HeardAny);
    EXPECT_FLOAT_EQ(c.LastHeard, static_cast<float>(t.Time()));
}

TEST(CarrierTraffic, OwnFrameHeardBackIsListedOnceAndNeverActedOn) {
    TestStation t;
    t.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(t.s.links, t.s.link(0));
    const Bytes sabm = Unkiss(t.carrier.written.back());
    t.Sent();
    t.Receive(sabm);
    EXPECT_EQ(t.s.links.traffic.EchoesHeard, 1);
    EXPECT_EQ(t.s.links.traffic.FramesReceived, 0);
    EXPECT_FALSE(t.s.links.traffic.HeardAny);
    EXPECT_TRUE(t.Sent().empty());  // our own call is not answered with DM
    EXPECT_TRUE(t.s.link(0).ConnectPending);

    // One sending comes back once; the same bytes again are a frame of their own.
    t.Receive(sabm);
    EXPECT_EQ(t.s.links.traffic.EchoesHeard, 1);
    EXPECT_EQ(t.s.links.traffic.FramesReceived, 1);
}

TEST(CarrierTraffic, DigipeatersCopyOrALateCopyIsNoEcho) {
    TestStation t;
    ConnectToRemote(t.s.links, t.s.link(0), "Q1AB", {"DIGI1"});
    Bytes repeated = Unkiss(t.carrier.written.back());
    repeated[kAddressLength + 6] |= 0x80;  // DIGI1 has sent it on
    t.Receive(repeated);
    EXPECT_EQ(t.s.links.traffic.EchoesHeard, 0);
    EXPECT_EQ(t.s.links.traffic.FramesReceived, 1);

    TestStation late;
    ConnectToRemote(late.s.links, late.s.link(0), "Q1AB", {});
    const Bytes sabm = Unkiss(late.carrier.written.back());
    late.SetTime(late.Time() + kEchoWindowSeconds + 1);
    late.Receive(sabm);
    EXPECT_EQ(late.s.links.traffic.EchoesHeard, 0);
    EXPECT_EQ(late.s.links.traffic.FramesReceived, 1);
}

}  // namespace
