// A connected link that hears nothing for T3 polls its remote; a remote that
// vanished is gone after N2 unanswered polls, one that answers keeps the link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

// The poll T3 should bring: an RR command with P set and N(R) 0, because nothing has been received
// over this connection yet.
const std::string kPoll = ToHex(Ax25("Q1AB", "N0CALL", Cmd, SControl(kRR, 0, true)));

struct IdleLink : ::testing::Test {
    TestStation t;
    // T3 is set before connecting. The connection's frames are then drained and the log is
    // cleared, so that Sent() and PollTimes see only what follows the connection.
    void Connect(float t3) {
        t.s.links.parameters.t3Seconds = t3;
        t.Connect("Q1AB");
        t.Sent();
        t.log.clear();
    }
    // When each frame went out, seconds after the connection.
    std::vector<double> PollTimes(double connectedAt) {
        // Only log entries whose hex equals kPoll count. Their times are returned relative to
        // connectedAt, and any other frame is skipped.
        std::vector<double> at;
        for (const auto& f : t.log)
            if (f.hex == kPoll) at.push_back(f.at - connectedAt);
        return at;
    }
};

TEST_F(IdleLink, AVanishedRemoteIsPolledAfterT3AndTheLinkFailsAfterN2Polls) {
    Connect(300);
    const double connectedAt = t.Time();
    t.RunFor(299);
    EXPECT_TRUE(t.Sent().empty()) << "quiet until T3";
    // This runs on to 341 s after the connection: T3 of 300, then ten polls T1 (4 s) apart at 300,
    // 304, ... 336, then one more second. 300 + 40 + 1 - 299 gives 42 more seconds.
    t.RunFor(300 + 10 * 4 + 1 - 299);
    const std::vector<double> polls = PollTimes(connectedAt);
    ASSERT_EQ(polls.size(), 10u) << "N2 polls in all";
    EXPECT_NEAR(polls.front(), 300, 0.2);
    EXPECT_NEAR(polls.back(), 300 + 9 * 4, 0.2) << "T1 apart";
    EXPECT_FALSE(t.s.link(0).SessionActive) << "gone within T3 + N2 x T1";
    EXPECT_NE(t.out.All("converse").find("*** Link failed - no answer from Q1AB"),
              std::string::npos);
}

TEST_F(IdleLink, AnAnsweredPollKeepsTheLinkAndT3StartsAgain) {
    Connect(300);
    // Half a second past T3, so exactly one poll is out and T1 has had no time to send a second.
    t.RunFor(300.5);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{kPoll});
    t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, 0, true)));
    // T3 counts again from the answer at about 300.5 s. After 299 s nothing is due; the 2 s after
    // that cross it.
    t.RunFor(299);
    EXPECT_TRUE(t.Sent().empty()) << "no T1 left running after the answer";
    EXPECT_TRUE(t.s.link(0).SessionActive);
    t.RunFor(2);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{kPoll});
}

TEST_F(IdleLink, EveryFrameOfTheRemoteStartsT3Again) {
    Connect(300);
    t.RunFor(200);
    // An in-sequence I-frame N(S) 0 at 200 s starts T3 again. Taking it makes V(R) 1, which is why
    // the later poll carries N(R) 1.
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, IControl(0, 0), 0xF0, "still here\r"));
    t.RunFor(250);
    // This drains the RR that acknowledged the I-frame, so only polls are checked from here on.
    t.Sent();
    t.log.clear();
    t.RunFor(49);
    EXPECT_TRUE(t.Sent().empty());
    t.RunFor(2);
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", "N0CALL", Cmd, SControl(kRR, 1, true)))});
}

TEST_F(IdleLink, T3OffNeverPolls) {
    // A T3 of 0 turns polling off: an hour of silence sends nothing and the link stays up.
    Connect(0);
    t.RunFor(3600);
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_TRUE(t.s.link(0).SessionActive);
}

}  // namespace
