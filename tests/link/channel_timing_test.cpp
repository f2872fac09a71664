// Timers that follow the channel: T1 holds through other stations' frames,
// its first estimate at a set rate is the air time of the frames in flight, so
// a busy channel draws no needless poll and a lost answer costs little; a
// resend is timed by what goes again, and both ends learn a fast channel's
// rate from a full window.
#include <gtest/gtest.h>

#include "link/address_field.h"
#include "link/ax25_codec.h"
#include "link/channel_air_time.h"
#include "link/information_transfer.h"
#include "link/retransmission.h"
#include "link/supervisory_frame.h"
#include "support/ax25_frames.h"
#include "support/sim_channel.h"

namespace {

// One text frame of 200 bytes after a fixed 4 s T1 starts; a frame heard
// `heardAfter` seconds into it; the poll goes `pollAfter` seconds after the start.
struct HoldCase {
    const char* name;
    Bytes heard;
    double heardAfter, pollAfter;
};

// 216 octets and the FCS at the 1200 baud taken while the rate is unknown, bit stuffing included.
constexpr double kUiAir = 218 * 8.0 / 1200 * 1.2;
const Bytes kOtherUi = Ax25("CQ", "Q3XY", Marking::Command, kUI, 0xF0, std::string(200, 'u'));

class T1Hold : public testing::TestWithParam<HoldCase> {};

TEST_P(T1Hold, PollWaitsForOtherStationsFramesOnly) {
    const HoldCase& row = GetParam();
    TestStation t;
    t.Connect();
    SendIFrame(t.s.links, t.s.link(0), std::string(200, 'x'));
    t.Sent();
    t.RunFor(row.heardAfter);
    t.Receive(row.heard);
    t.RunFor(row.pollAfter - row.heardAfter - 0.1);
    EXPECT_TRUE(t.Sent().empty());
    t.RunFor(0.2);
    EXPECT_EQ(t.Sent().size(), 1u) << "the poll";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, T1Hold,
    testing::Values(HoldCase{"heard_late_holds_its_air_time", kOtherUi, 3.0, 4.0 + kUiAir},
                    // The frame went on the air before T1 started.
                    HoldCase{"held_no_longer_than_T1_has_run", kOtherUi, 0.5, 4.5},
                    // Neither does a frame of the link's own remote.
                    HoldCase{"the_remotes_own_frame_holds_nothing",
                             Ax25("N0CALL", "Q1AB", Marking::Command, kUI, 0xF0,
                                  std::string(200, 'u')),
                             3.0, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first T1 at a set rate: the frames in flight on the air (14 address
// octets, 4 more around each field), then twice an RR's air time and 0.5 s of turnaround.
struct FirstT1Case {
    const char* name;
    int bitRate;
    int frames;
    std::size_t field;
    double t1;
};

class FirstT1 : public testing::TestWithParam<FirstT1Case> {};

TEST_P(FirstT1, IsTheAirTimeOfTheFramesInFlight) {
    const FirstT1Case& row = GetParam();
    TestStation t;
    auto& p = t.s.links.parameters;
    p.window = 4;
    p.textField = 256;
    p.adaptiveT1 = true;
    p.channelBitRate = row.bitRate;
    t.Connect();
    for (int n = 0; n < row.frames; ++n)
        SendIFrame(t.s.links, t.s.link(0), std::string(row.field, 'x'));
    EXPECT_NEAR(CurrentT1(t.s.link(0)), row.t1, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstT1,
    testing::Values(FirstT1Case{"text_frame_at_1200", 1200, 1, 200, 3.03},
                    FirstT1Case{"full_window_at_1200", 1200, 4, 256, 10.06},
                    FirstT1Case{"full_window_at_9600", 9600, 4, 256, 2.13},
                    // Unknown: the set T1 is meant for one frame of text.
                    FirstT1Case{"measured_later", 0, 1, 200, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Written {
    int iFrames = 0;
    int polls = 0;
};

Written WrittenBy(const TestStation& t) {
    Written w;
    for (const Bytes& kiss : t.carrier.written) {
        Ax25Frame f;
        if (!ParseAx25Frame(Unkiss(kiss), f)) continue;
        w.iFrames += f.kind == FrameClass::I;
        w.polls += f.kind == FrameClass::S && f.command && f.pollFinal;
    }
    return w;
}

struct BusyCase {
    const char* name;
    int baud;
    int window;
    int bitRate;  // 0: measured
};

class BusyChannel : public testing::TestWithParam<BusyCase> {};

// A sends B 4 kB of text in 20 frames while a third station's UI frames take
// 30 % of the air: A's frames and B's answers wait for them.
TEST_P(BusyChannel, DrawsNoPollAndSendsNoFrameTwice) {
    const BusyCase& row = GetParam();
    SimChannel ch("N0CALL", "Q1AB", {.baud = row.baud, .stepSeconds = 0.01});
    for (TestStation* t : {&ch.a, &ch.b}) {
        auto& p = t->s.links.parameters;
        p.window = row.window;
        p.adaptiveT1 = true;
        p.channelBitRate = row.bitRate;
    }
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    const Written before = WrittenBy(ch.a);
    const Bytes ui = Ax25("CQ", "Q3XY", Marking::Command, kUI, 0xF0, std::string(100, 'u'));
    // Its air time with flags and FCS, and keying up.
    const double every = ((ui.size() + 4) * 8.0 / row.baud + 0.03) / 0.3;
    const std::string text(4000, 't');
    SimChannel::Type(ch.a, text);
    while (ch.b.out.All("received").size() < text.size() && ch.Elapsed() < 600) {
        ch.thirdStation.push_back(Kiss(ui));
        ch.Run(every);
    }
    ch.Run(5);
    EXPECT_EQ(ch.b.out.All("received"), text);
    EXPECT_TRUE(ch.a.s.link(0).Unacknowledged.empty());
    const Written w = WrittenBy(ch.a);
    EXPECT_EQ(w.polls - before.polls, 0);
    EXPECT_EQ(w.iFrames - before.iFrames, 20);
}

INSTANTIATE_TEST_SUITE_P(Rows, BusyChannel,
                         testing::Values(BusyCase{"k1_at_1200", 1200, 1, 0},
                                         BusyCase{"k4_at_1200", 1200, 4, 0},
                                         BusyCase{"k4_at_1200_set", 1200, 4, 1200},
                                         BusyCase{"k4_at_9600", 9600, 4, 0},
                                         BusyCase{"k4_at_9600_set", 9600, 4, 9600}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ends with window k, 256-byte fields, the adaptive T1 and the rate set (0: measured).
void SetBothEnds(SimChannel& ch, int k, int bitRate) {
    for (TestStation* t : {&ch.a, &ch.b}) {
        auto& p = t->s.links.parameters;
        p.window = k;
        p.textField = 256;
        p.adaptiveT1 = true;
        p.channelBitRate = bitRate;
    }
}

// Seconds from a window of four 256-byte frames handed over at 1200 baud to
// its acknowledgement, when B's answer arrives and when it is lost.
double FirstWindowSeconds(int bitRate, bool answerLost) {
    SimChannel ch("N0CALL", "Q1AB", {.baud = 1200, .stepSeconds = 0.01});
    SetBothEnds(ch, 4, bitRate);
    EXPECT_TRUE(ch.Connect(ch.a, ch.b));
    if (answerLost) ch.LoseNextFrameOf(ch.b);
    const double start = ch.Elapsed();
    SimChannel::Type(ch.a, std::string(4 * 256, 'w'));
    const Link& a = ch.a.s.link(0);
    EXPECT_TRUE(ch.RunUntil([&] { return a.SendSeq == 4 && a.Unacknowledged.empty(); }, 120));
    return ch.Elapsed() - start;
}

TEST(ChannelTiming, TheFirstWindowAfterALossRecoversInAboutOneRoundTrip) {
    const double roundTrip = FirstWindowSeconds(1200, false);
    const double recovered = FirstWindowSeconds(1200, true);
    const double unknownRate = FirstWindowSeconds(0, true);
    RecordProperty("seconds", "round trip " + std::to_string(roundTrip) + ", recovered " +
                                  std::to_string(recovered) + ", rate unknown " +
                                  std::to_string(unknownRate));
    EXPECT_LE(recovered, 1.5 * roundTrip);
    EXPECT_LT(recovered, unknownRate);
}

// Twenty frames in flight at a set 9600 baud, then the remote's SREJ asks for
// the first again: T1 then times that one frame and the answer, not all
// twenty, which went out before the remote answered.
TEST(ChannelTiming, AResendIsTimedByWhatGoesAgain) {
    TestStation t;
    auto& p = t.s.links.parameters;
    p.version = Ax25Version::V22WhenCalled;
    p.window = 32;
    p.textField = 256;
    p.adaptiveT1 = true;
    p.channelBitRate = 9600;
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABME | kPollFinal));
    for (int n = 0; n < 20; ++n) SendIFrame(t.s.links, t.s.link(0), std::string(256, 'x'));
    // 274 octets a frame, a fifth more for stuffing; an RR's 18 and 0.5 s twice.
    const double frame = 274 * 8 / 9600.0 * 1.2, answer = 2 * (18 * 8 / 9600.0 * 1.2 + 0.5);
    EXPECT_NEAR(CurrentT1(t.s.link(0)), 20 * frame + answer, 0.01);
    const std::vector<int> first{0};
    t.Receive(BuildSREJ(BuildAddress("N0CALL", "Q1AB", {}), Modulo::OneTwentyEight, first, false));
    EXPECT_NEAR(CurrentT1(t.s.link(0)), frame + answer, 0.01);
}

// Measured, not set: a full window of 256-byte frames at 9600 baud shows the
// receiver the rate by the frames' spacing, though their P has it answer at
// once, and shows the sender a rate by its round trip, no slower than the
// channel's and well above the 1200 baud taken while nothing is known.
TEST(ChannelTiming, AFullWindowShowsBothEndsAFastChannel) {
    SimChannel ch("N0CALL", "Q1AB", {.baud = 9600, .stepSeconds = 0.01});
    SetBothEnds(ch, 7, 0);
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    SimChannel::Type(ch.a, std::string(7 * 256, 'w'));
    const Link& a = ch.a.s.link(0);
    ASSERT_TRUE(ch.RunUntil([&] { return a.SendSeq == 7 && a.Unacknowledged.empty(); }, 60));
    const double octet = 8 / 9600.0;
    // Flags and bit stuffing make a frame's air time a little longer than its octets'.
    EXPECT_GE(ChannelOctetSeconds(ch.b.s.link(0)), octet);
    EXPECT_LT(ChannelOctetSeconds(ch.b.s.link(0)), 1.2 * octet);
    EXPECT_GE(ChannelOctetSeconds(a), octet);
    EXPECT_LT(ChannelOctetSeconds(a), 3 * octet);
}

}  // namespace
