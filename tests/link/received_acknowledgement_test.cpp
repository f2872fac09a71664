// When received I-frames are acknowledged with k above 1: at once when the
// window is full, otherwise once the remote's transmission has ended, judged
// by the air time of one largest frame at the rate the frames arrive at; and
// receiving with any k is never slower than with k = 1, but for one wait while
// the link learns that a sender stops short of our window.
#include "link/received_acknowledgement.h"

#include <gtest/gtest.h>

#include "link/link.h"
#include "support/ax25_frames.h"
#include "support/plain_station.h"
#include "support/sim_channel.h"

namespace {

// Bursts of `frames` I-frames of 200 bytes arrive back to back at the channel's
// rate; each row says how long after a burst's last frame the RR goes.
struct BurstCase {
    const char* name;
    int k;
    int baud;
    int frames;
    double earliest, latest;  // seconds after the first burst's last frame
    int setRate = 0;          // the channel bit rate setting; 0: measured
};

class AcknowledgementOfABurst : public testing::TestWithParam<BurstCase> {};

TEST_P(AcknowledgementOfABurst, WaitsForTheEndOfTheTransmissionOnly) {
    const BurstCase& row = GetParam();
    TestStation t;
    t.s.links.parameters.window = row.k;
    t.s.links.parameters.channelBitRate = row.setRate;
    t.Connect();
    // Address, control, PID, FCS and the information.
    const double air = (14 + 4 + 200) * 8.0 / row.baud;
    int ns = 0;
    const auto burst = [&] {
        for (int n = 0; n < row.frames; ++n, ++ns) {
            t.SetTime(t.Time() + air);
            t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, ns % 8), 0xF0,
                           std::string(200, 'x')));
        }
    };
    const auto secondsToRR = [&] {
        double waited = 0;
        for (; t.Sent().empty(); waited += 0.1) {
            if (waited > 10) return -1.0;
            t.RunFor(0.1);
        }
        return waited;
    };
    burst();
    const double first = secondsToRR();
    EXPECT_GE(first, row.earliest);
    EXPECT_LE(first, row.latest);
    // The remote stopped after that many frames: it will again.
    burst();
    EXPECT_EQ(secondsToRR(), 0) << "a burst as long as the last is answered at once";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AcknowledgementOfABurst,
    testing::Values(BurstCase{"k1_every_frame_at_once", 1, 1200, 1, 0, 0},
                    BurstCase{"window_filled", 3, 1200, 3, 0, 0},
                    // One frame of 256 bytes and its 18 octets around it: 1.83 s at 1200
                    // baud, 0.23 s at 9600, with a fifth more for bit stuffing.
                    BurstCase{"two_of_four_at_1200_baud", 4, 1200, 2, 1.8, 2.3},
                    BurstCase{"two_of_four_at_9600_baud", 4, 9600, 2, 0.2, 0.4},
                    BurstCase{"one_of_seven_at_9600_baud", 7, 9600, 1, 2.1, 2.3},
                    // Nothing to measure from: the set rate sizes the wait.
                    BurstCase{"one_of_seven_set_to_9600", 7, 9600, 1, 0.2, 0.4, 9600},
                    BurstCase{"one_of_seven_set_to_2400", 7, 2400, 1, 1.0, 1.3, 2400}),
    [](const auto& info) { return std::string(info.param.name); });

// The k table: 8 kB of text in 256-byte frames over a 1200-baud channel from a
// plain station that never sets P, received by ours at k = 1 to 7. Seconds
// from the first frame handed over to the last byte shown.
double ReceiveSeconds(int k, int senderWindow) {
    SimChannel channel("N0CALL", "Q1AB", {.baud = 1200, .stepSeconds = 0.01});
    // Its T1 covers a whole window on the air and our wait.
    PlainStation remote("Q1AB", "N0CALL", senderWindow, 12);
    channel.Replace(channel.b, remote);
    TestStation& ours = channel.a;
    ours.s.links.parameters.window = k;
    EXPECT_TRUE(channel.Call(ours, "Q1AB"));
    std::string text;
    for (int n = 0; text.size() < 8192; ++n) text += static_cast<char>('a' + n % 26);
    const double start = channel.Elapsed();
    for (std::size_t at = 0; at < text.size(); at += 256)
        remote.Send(ToBytes(text.substr(at, 256)));
    EXPECT_TRUE(
        channel.RunUntil([&] { return ours.out.All("received").size() >= text.size(); }, 600));
    EXPECT_EQ(ours.out.All("received"), text);
    EXPECT_EQ(remote.polls, 0);
    return channel.Elapsed() - start;
}

struct SenderCase {
    int window;
    // A sender whose window is below ours is first waited for once, for one
    // largest frame's air time and a service tick, before the link has seen
    // that it stops there.
    bool learnedOnce;
};

class ReceiveFromAPlainSender : public testing::TestWithParam<SenderCase> {};

TEST_P(ReceiveFromAPlainSender, NoWindowIsSlowerThanOne) {
    const SenderCase& sender = GetParam();
    const double one = ReceiveSeconds(1, sender.window);
    const double learning = sender.learnedOnce ? AcknowledgementDelay(Link{}) + 0.1 : 0;
    std::string table = "k = 1: " + std::to_string(one) + " s";
    for (int k = 2; k <= 7; ++k) {
        const double seconds = ReceiveSeconds(k, sender.window);
        table += ", k = " + std::to_string(k) + ": " + std::to_string(seconds) + " s";
        EXPECT_LE(seconds, one + learning) << "k = " << k;
    }
    RecordProperty("seconds", table);
}

INSTANTIATE_TEST_SUITE_P(Senders, ReceiveFromAPlainSender,
                         testing::Values(SenderCase{1, true}, SenderCase{4, false}),
                         [](const auto& info) {
                             return "window" + std::to_string(info.param.window);
                         });

}  // namespace
