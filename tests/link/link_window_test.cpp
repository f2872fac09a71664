// The link's window and its timers: which N(R) a frame of the remote may carry,
// k frames in flight over a lossy channel, and T1 following the round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "link/information_transfer.h"
#include "link/received_acknowledgement.h"
#include "link/received_text.h"
#include "link/retransmission.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/numbered_text.h"
#include "support/random_bytes.h"
#include "support/sim_channel.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {

constexpr auto Rsp = Marking::Response;

// Three frames in flight, N(S) 2, 3 and 4: V(A) is 2 and V(S) is 5.
void ThreeInFlight(TestStation& t) {
    t.s.links.parameters.window = 7;
    t.Connect();
    t.s.link(0).SendSeq = t.s.link(0).AckSeq = 2;
    for (const char* text : {"a", "b", "c"}) SendIFrame(t.s.links, t.s.link(0), text);
    t.Sent();
}

enum class Carrier { RR, REJ, I };

Bytes FrameWith(Carrier kind, int nr) {
    switch (kind) {
        case Carrier::RR:
            return Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, nr));
        case Carrier::REJ:
            return Ax25("N0CALL", "Q1AB", Rsp, SControl(kREJ, nr));
        default:
            return Ax25("N0CALL", "Q1AB", Marking::Command, IControl(nr, 0), 0xF0, "x");
    }
}

std::string CarrierName(Carrier kind) {
    static const char* const names[] = {"RR", "REJ", "I"};
    return names[static_cast<int>(kind)];
}

class EveryNr : public testing::TestWithParam<Carrier> {};

// N(R) 2 to 5 acknowledge that many frames; every other value is from no
// frame of ours and changes nothing.
TEST_P(EveryNr, OnlyAnNrFromVaToVsIsTaken) {
    for (int nr = 0; nr < 8; ++nr) {
        SCOPED_TRACE("N(R) " + std::to_string(nr));
        TestStation t;
        ThreeInFlight(t);
        t.Receive(FrameWith(GetParam(), nr));
        const auto& c = t.s.link(0);
        const bool inRange = nr >= 2 && nr <= 5;
        EXPECT_EQ(c.AckSeq, inRange ? nr : 2);
        EXPECT_EQ(c.Unacknowledged.size(), inRange ? 5u - nr : 3u);
        EXPECT_EQ(c.OutstandingCount, static_cast<int>(c.Unacknowledged.size()));
        EXPECT_EQ(c.SendSeq, 5);
        if (!c.Unacknowledged.empty()) {
            EXPECT_EQ(c.Unacknowledged.front().ns, c.AckSeq);
        }
        if (GetParam() == Carrier::I) {
            EXPECT_EQ(t.out.All("received"), inRange ? "x" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, EveryNr, testing::Values(Carrier::RR, Carrier::REJ, Carrier::I),
                         [](const auto& info) { return CarrierName(info.param); });

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowOverLossyChannel : public testing::TestWithParam<int> {};

TEST_P(WindowOverLossyChannel, TextBothWaysAndAFileArriveOnceInOrder) {
    TempFolder temp;
    SimChannel ch(
        "N0CALL", "Q1AB",
        {.lossRate = 0.2, .seed = 11, .baud = 9600, .stepSeconds = 0.01, .folder = temp.path()});
    for (TestStation* t : {&ch.a, &ch.b}) {
        t->s.links.parameters.window = GetParam();
        t->s.links.parameters.adaptiveT1 = true;
    }
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    const std::string fromA = Numbered("A", 6000), fromB = Numbered("B", 6000);
    // The receiver shows each line end as CR LF, however the frames cut the text.
    const std::string shownAtB = ReceivedTextLineEnds(fromA),
                      shownAtA = ReceivedTextLineEnds(fromB);
    for (std::size_t at = 0; at < fromA.size(); at += 500) {
        SimChannel::Type(ch.a, fromA.substr(at, 500));
        SimChannel::Type(ch.b, fromB.substr(at, 500));
    }
    ASSERT_TRUE(ch.RunUntil(
        [&] {
            return ch.b.out.All("received").size() >= shownAtB.size() &&
                   ch.a.out.All("received").size() >= shownAtA.size();
        },
        3600));
    ch.Run(10);  // anything sent twice would show now
    EXPECT_TRUE(ch.b.out.All("received") == shownAtB) << "A to B differs";
    EXPECT_TRUE(ch.a.out.All("received") == shownAtA) << "B to A differs";

    const std::string content = RandomBytes(6000, 3);
    temp.Write("FILE.BIN", content);
    YappStartSend(ch.a.s, 0, (temp.path() / "FILE.BIN").string());
    ASSERT_TRUE(ch.RunUntil(
        [&] { return ch.a.s.yapp(0).YappMode == 0 && ch.b.s.yapp(0).YappMode == 0; }, 3600))
        << ch.a.out.All("converse") << ch.b.out.All("converse");
    EXPECT_EQ(FileText(ch.b.s.ProgramFolder() / "Received" / "FILE.BIN"), content);
    ch.Run(30);
    EXPECT_TRUE(ch.a.s.link(0).SessionActive && ch.b.s.link(0).SessionActive);
    EXPECT_TRUE(ch.a.s.link(0).Unacknowledged.empty() && ch.b.s.link(0).Unacknowledged.empty());
}

INSTANTIATE_TEST_SUITE_P(K, WindowOverLossyChannel, testing::Range(1, 8),
                         [](const auto& info) { return "k" + std::to_string(info.param); });

// The frame that fills the window asks for the remote's answer with P.
TEST(LinkWindow, KFramesGoAtOnceAndTheLastCarriesP) {
    TestStation t;
    t.s.links.parameters.window = 3;
    t.Connect();
    QueueTxText(t.s.links, t.s.link(0), std::string(450, 'w') + "tail");
    ServiceTxQueue(t.s.links, t.s.link(0));
    const auto I = [](int ns, const std::string& text, bool poll) {
        return ToHex(Ax25("Q1AB", "N0CALL", Marking::Command, IControl(0, ns, poll), 0xF0, text));
    };
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{I(0, std::string(200, 'w'), false),
                                                  I(1, std::string(200, 'w'), false),
                                                  I(2, std::string(50, 'w') + "tail", true)}));
    EXPECT_FALSE(LinkWindowOpen(t.s.link(0)));
}

// The connection keeps the parameters it started with; a change is for the next one.
TEST(LinkWindow, AChangedWindowWaitsForTheNextConnection) {
    TestStation t;
    t.s.links.parameters.window = 3;
    t.Connect();
    t.s.links.parameters.window = 1;
    QueueTxText(t.s.links, t.s.link(0), std::string(600, 'w'));
    ServiceTxQueue(t.s.links, t.s.link(0));
    EXPECT_EQ(t.Sent().size(), 3u);
    EXPECT_FALSE(LinkWindowOpen(t.s.link(0)));
}

// Text that ends before the window fills asks for the answer with its last
// frame, so the remote answers at once rather than after its T2.
TEST(LinkWindow, TheFrameThatEmptiesTheQueueCarriesP) {
    TestStation t;
    t.s.links.parameters.window = 4;
    t.Connect();
    QueueTxText(t.s.links, t.s.link(0), std::string(250, 'w'));
    ServiceTxQueue(t.s.links, t.s.link(0));
    const auto I = [](int ns, std::size_t length, bool poll) {
        return ToHex(Ax25("Q1AB", "N0CALL", Marking::Command, IControl(0, ns, poll), 0xF0,
                          std::string(length, 'w')));
    };
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{I(0, 200, false), I(1, 50, true)}));
    EXPECT_TRUE(LinkWindowOpen(t.s.link(0)));
}

// Received with k above 1: a frame with P is answered at once, the others by
// one RR once the remote's transmission has ended, or by the N(R) of an
// I-frame of ours before that.
TEST(LinkWindow, ABurstIsAcknowledgedOnce) {
    TestStation t;
    t.s.links.parameters.window = 4;
    t.Connect();
    const auto In = [](int ns, bool poll) {
        return Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, ns, poll), 0xF0, "d");
    };
    // The answer to P is a response; the RR after the wait goes as every RR for an I-frame does.
    const auto RR = [](int nr, bool f) {
        return ToHex(Ax25("Q1AB", "N0CALL", f ? Rsp : Marking::Command, SControl(kRR, nr, f)));
    };
    t.Receive(In(0, false));
    t.Receive(In(1, false));
    EXPECT_TRUE(t.Sent().empty());
    t.Receive(In(2, true));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{RR(3, true)});
    t.Receive(In(3, false));
    const float wait = AcknowledgementDelay(t.s.link(0));
    t.RunFor(wait - 0.2);
    EXPECT_TRUE(t.Sent().empty());
    t.RunFor(0.3);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{RR(4, false)});
    t.RunFor(wait + 1);
    EXPECT_TRUE(t.Sent().empty());
}

// T1 against the round trip: each row's frames are acknowledged after
// roundTrip seconds, every lostEvery-th one lost once (recovered by a poll;
// the last frame is not one of them).
struct RoundTripCase {
    const char* name;
    double roundTrip;
    int lostEvery;  // 0: nothing lost
    double t1;      // the estimate after 60 frames
};

class T1Estimate : public testing::TestWithParam<RoundTripCase> {};

TEST_P(T1Estimate, FollowsTheRoundTripAndIgnoresRecoveries) {
    const RoundTripCase& row = GetParam();
    TestStation t;
    t.s.links.parameters.adaptiveT1 = true;
    t.Connect();
    EXPECT_FLOAT_EQ(CurrentT1(t.s.link(0)), ax25::T1) << "the first estimate is the set T1";
    for (int n = 1; n <= 60; ++n) {
        QueueTxText(t.s.links, t.s.link(0), "x");
        ServiceTxQueue(t.s.links, t.s.link(0));
        if (row.lostEvery && (n + 1) % row.lostEvery == 0) {
            const float t1 = CurrentT1(t.s.link(0));
            t.RunFor(t1 + 0.1);
            ASSERT_TRUE(t.s.link(0).TimerRecovery);
            EXPECT_FLOAT_EQ(CurrentT1(t.s.link(0)), std::min(2 * t1, 30.0f)) << "a retry backs off";
            t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, t.s.link(0).AckSeq, true)));
        }
        t.SetTime(t.Time() + row.roundTrip);
        t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, t.s.link(0).SendSeq)));
        ASSERT_EQ(t.s.link(0).OutstandingCount, 0);
    }
    EXPECT_NEAR(CurrentT1(t.s.link(0)), row.t1, 0.05 * row.t1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, T1Estimate,
    testing::Values(RoundTripCase{"fast_channel_stops_at_the_floor", 0.1, 0, 0.5},
                    RoundTripCase{"one_second", 1.0, 0, 2.0},
                    RoundTripCase{"one_second_with_losses", 1.0, 5, 2.0},
                    RoundTripCase{"three_seconds", 3.0, 0, 6.0},
                    RoundTripCase{"three_seconds_with_losses", 3.0, 3, 6.0},
                    RoundTripCase{"slow_channel_stops_at_the_ceiling", 20.0, 0, 30.0}),
    [](const auto& info) { return info.param.name; });

// A round trip that grows, as on a channel grown busy: T1 expires before the
// answer comes. The backed-off T1 holds through the recovery's ack,
// which times nothing, until an ack times the longer round trip; that one is
// taken at once.
TEST(LinkWindow, T1GrowsToALongerRoundTripAfterRecoveries) {
    TestStation t;
    t.s.links.parameters.adaptiveT1 = true;
    t.Connect();
    const auto send = [&] {
        QueueTxText(t.s.links, t.s.link(0), "x");
        ServiceTxQueue(t.s.links, t.s.link(0));
    };
    const auto acknowledge = [&](bool final) {
        t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, t.s.link(0).SendSeq, final)));
        ASSERT_EQ(t.s.link(0).OutstandingCount, 0);
    };
    for (int n = 0; n < 40; ++n) {
        send();
        t.SetTime(t.Time() + 0.5);
        acknowledge(false);
    }
    ASSERT_NEAR(CurrentT1(t.s.link(0)), 1.0, 0.05);
    for (const float backedOff : {2.0f, 3.0f}) {
        send();
        t.RunFor(CurrentT1(t.s.link(0)) + 0.15);
        ASSERT_TRUE(t.s.link(0).TimerRecovery);
        acknowledge(true);
        EXPECT_NEAR(CurrentT1(t.s.link(0)), backedOff, 0.1) << "held after the recovery";
    }
    send();
    t.RunFor(2.5);
    acknowledge(false);
    EXPECT_NEAR(CurrentT1(t.s.link(0)), 5.0, 0.2) << "a longer round trip is taken at once";
}

// A channel of 1200 baud behind a modem that answers in 0.3 s: short
// exchanges first, then a window of four long frames. T1 waits for the
// window's own air time and polls only when its answer is overdue.
TEST(LinkWindow, LongWindowAfterShortExchangesDrawsNoPollWhileItIsOnTheAir) {
    TestStation t;
    t.s.links.parameters.window = 4;
    t.s.links.parameters.adaptiveT1 = true;
    t.Connect();
    constexpr double kOctetSeconds = 8.0 / 1200;
    const auto roundTrip = [&](std::size_t octets) { return 0.3 + kOctetSeconds * octets; };
    const auto acknowledge = [&] {
        t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, t.s.link(0).SendSeq, true)));
        ASSERT_EQ(t.s.link(0).OutstandingCount, 0);
    };
    for (int n = 0; n < 40; ++n) {
        SendIFrame(t.s.links, t.s.link(0), "x");
        t.SetTime(t.Time() + roundTrip(19));
        acknowledge();
    }
    const std::string line(200, 'y');
    for (int n = 0; n < 4; ++n) SendIFrame(t.s.links, t.s.link(0), line);
    t.Sent();
    const double window = roundTrip(4 * (18 + line.size()));
    t.RunFor(window);
    EXPECT_FALSE(t.s.link(0).TimerRecovery);
    EXPECT_TRUE(t.Sent().empty()) << "no poll while the window is on the air";
    acknowledge();

    for (int n = 0; n < 4; ++n) SendIFrame(t.s.links, t.s.link(0), line);
    t.Sent();
    t.RunFor(2.5 * window);
    EXPECT_TRUE(t.s.link(0).TimerRecovery) << "the window's answer is lost: the poll follows";
    EXPECT_EQ(t.Sent(), std::vector<std::string>{ToHex(
                            Ax25("Q1AB", "N0CALL", Marking::Command, SControl(kRR, 0, true)))});
}

TEST(LinkWindow, DefaultsKeepOneFrameAndAFixedT1) {
    TestStation t;
    t.Connect();
    EXPECT_EQ(t.s.link(0).MaxOutstanding, 1);
    for (int n = 0; n < 20; ++n) {
        QueueTxText(t.s.links, t.s.link(0), "x");
        ServiceTxQueue(t.s.links, t.s.link(0));
        t.SetTime(t.Time() + 0.2);
        t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, t.s.link(0).SendSeq)));
    }
    EXPECT_FLOAT_EQ(CurrentT1(t.s.link(0)), ax25::T1);
}

}  // namespace
