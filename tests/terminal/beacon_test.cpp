// The beacon driven by the window's tick on a fake clock: its frame byte for
// byte, its period (across midnight and restarted by a carrier switch-on),
// and the intervals it refuses.
#include "terminal/beacon.h"

#include <gtest/gtest.h>

#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr double kNoon = 12 * 3600;

std::vector<double> Times(const TestStation& t) {
    std::vector<double> at;
    for (const auto& f : t.log) at.push_back(f.at);
    return at;
}

TEST(Beacon, FrameForN0CALL7IsAUiFrameToCqWithTheFourLines) {
    TestStation t("N0CALL-7");
    EXPECT_EQ(ToggleBeacon(t.s, "1"), "Beacon ON");
    t.RunFor(0.1);
    Bytes expected = Hex("86 A2 40 40 40 40 60  9C 60 86 82 98 98 6F  03 F0");
    const std::string text =
        "N0CALL Packet Terminal\r\n"
        "Connect: N0CALL-7\r\n"
        "If Not Available Connect to QD4KZB-11 Packet Mail Server to leave a packet mail or text "
        "message\r\n"
        "If you connect but I don't answer Please leave a Packet Mail here or a text message "
        "at :N0CALL-3\r\n";
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(t.Sent(), std::vector<std::string>{ToHex(expected)});
}

TEST(Beacon, SourceWithoutSsidEndsTheAddressWith0x61) {
    TestStation t("q1ab");
    ToggleBeacon(t.s, "1");
    t.RunFor(0.1);
    const auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 16 * 3 - 1), "86 A2 40 40 40 40 60 A2 62 82 84 40 40 61 03 F0");
    EXPECT_NE(sent[0].find(ToHex(ToBytes("Q1AB Packet Terminal\r\nConnect: Q1AB\r\n"))),
              std::string::npos);
}

TEST(Beacon, FirstGoesOutOnTheNextTickThenEverySixtySeconds) {
    TestStation t;
    t.SetTime(kNoon);
    ToggleBeacon(t.s, "1");
    t.RunFor(125);
    const auto at = Times(t);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], kNoon + 0.1, 0.01);
    EXPECT_NEAR(at[1] - at[0], 60, 0.11);
    EXPECT_NEAR(at[2] - at[1], 60, 0.11);
}

TEST(Beacon, PeriodSpanningMidnightEndsOnTime) {
    TestStation t;
    t.SetTime(86400 - 30.05);  // the first beacon at 23:59:30
    ToggleBeacon(t.s, "1");
    t.RunFor(61);
    const auto at = Times(t);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 86400 - 29.95, 0.01);
    EXPECT_NEAR(at[1], 86400 + 30.05, 0.11);
}

TEST(Beacon, CarrierSwitchedOnLaterRestartsThePeriod) {
    TestStation t;
    t.s.links.transport = Transport::None;  // no carrier: the switch-on beacon is dropped
    t.SetTime(kNoon);
    ToggleBeacon(t.s, "1");
    t.RunFor(20);
    EXPECT_TRUE(t.log.empty());
    t.s.links.transport = Transport::Tcp;
    ResetBeaconTimer(t.s);
    t.RunFor(70);
    const auto at = Times(t);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], kNoon + 80, 0.11);
}

TEST(Beacon, TickRestartsThePeriodWhenItIsOver) {
    TestStation t;
    t.s.beacon.BeaconEnabled = true;
    t.s.beacon.BeaconIntervalMinutes = 1;
    t.s.beacon.LastBeaconTime = t.clock.now - 59.85f;
    const float before = t.s.beacon.LastBeaconTime;
    t.RunFor(0.1);
    EXPECT_EQ(t.s.beacon.LastBeaconTime, before);
    t.RunFor(0.1);
    EXPECT_EQ(t.s.beacon.LastBeaconTime, t.clock.now);
}

TEST(Beacon, ResetWhileOffChangesNothing) {
    TestStation t;
    t.s.beacon.LastBeaconTime = 5;
    ResetBeaconTimer(t.s);
    EXPECT_EQ(t.s.beacon.LastBeaconTime, 5);
}

TEST(Beacon, SwitchingOffStopsItAndKeepsThePeriod) {
    TestStation t;
    ToggleBeacon(t.s, "2");
    t.RunFor(0.1);
    const float last = t.s.beacon.LastBeaconTime;
    EXPECT_EQ(ToggleBeacon(t.s, "2"), "Beacon OFF");
    t.RunFor(300);
    EXPECT_EQ(t.log.size(), 1u);
    EXPECT_EQ(t.s.beacon.BeaconIntervalMinutes, 2);
    EXPECT_EQ(t.s.beacon.LastBeaconTime, last);
}

TEST(Beacon, NothingIsSentWithoutAStationCallsign) {
    TestStation t("");
    ToggleBeacon(t.s, "1");
    t.RunFor(0.1);
    EXPECT_TRUE(t.Sent().empty());
}

TEST(Beacon, IntervalMustBeAWholeNumberOfMinutesFrom1To546) {
    struct Row {
        const char* name;
        const char* text;
        bool accepted;
    } rows[] = {
        {"zero would beacon on every tick", "0", false},
        {"negative", "-1", false},
        {"period beyond 16 bits", "547", false},
        {"fraction", "1.5", false},
        {"not a number", "abc", false},
        {"empty", "", false},
        {"trailing letters", "5x", false},
        {"longest, blanks around", " 546 ", true},
        {"leading zeros", "007", true},
    };
    for (const auto& r : rows) {
        TestStation t;
        const std::string caption = ToggleBeacon(t.s, r.text);
        EXPECT_EQ(t.s.beacon.BeaconEnabled, r.accepted) << r.name;
        EXPECT_EQ(caption, r.accepted ? "Beacon ON" : "Beacon OFF") << r.name;
        t.RunFor(0.1);
        EXPECT_EQ(t.Sent().size(), r.accepted ? 1u : 0u) << r.name;
        if (r.accepted) continue;
        ASSERT_EQ(t.dialogs.boxes.size(), 1u) << r.name;
        EXPECT_EQ(t.dialogs.boxes[0].text, "Please enter a beacon interval of 1 to 546 minutes.");
        EXPECT_EQ(t.dialogs.boxes[0].icon, MessageIcon::Warning);
    }
}

}  // namespace
