// Two stations back to back over the simulated channel: a whole connection,
// and bulk text both ways through a channel that loses one frame in five.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/received_text.h"
#include "support/numbered_text.h"
#include "support/sim_channel.h"

namespace {

// A to B connect, text both ways, a disconnect started by B, then a fresh call from B to A that A
// hangs up, so the session is ended from each side in turn.
TEST(TwoStations, ConverseAndDisconnectFromEitherSide) {
    SimChannel ch;
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    // A is N0CALL and B is Q1AB, so each pane greets the other station's callsign.
    EXPECT_EQ(ch.a.out.All("converse"), "\r\n*** Connected to Q1AB\r\n");
    EXPECT_EQ(ch.b.out.All("converse"), "\r\n*** Connected to N0CALL\r\n");

    // 450 characters with no line end; the expected pieces of 200, 200 and 50 show the received
    // text arriving in chunks of at most 200.
    const std::string text = std::string(200, 'x') + std::string(200, 'y') + std::string(50, 'z');
    SimChannel::Type(ch.a, text);
    // RunUntil returns false if the predicate has not held within the bound given as its last
    // argument, here 10.
    ASSERT_TRUE(ch.RunUntil([&] { return ch.b.out.All("received") == text; }, 10));
    std::vector<std::size_t> pieces;
    for (const auto& piece : ch.b.out.Of("received")) pieces.push_back(piece.size());
    EXPECT_EQ(pieces, (std::vector<std::size_t>{200, 200, 50}));

    SimChannel::Type(ch.b, "hello back");
    ASSERT_TRUE(ch.RunUntil([&] { return ch.a.out.All("received") == "hello back"; }, 10));

    // Ending the session from B must clear SessionActive on both stations and write each side a
    // notice naming the other callsign.
    DisconnectTerminal(ch.b.s.links, ch.b.s.link(0));
    ASSERT_TRUE(ch.RunUntil(
        [&] { return !ch.a.s.link(0).SessionActive && !ch.b.s.link(0).SessionActive; }, 10));
    EXPECT_NE(ch.a.out.All("converse").find("*** Disconnected from Q1AB\r\n"), std::string::npos);
    EXPECT_NE(ch.b.out.All("converse").find("*** Disconnected from N0CALL\r\n"), std::string::npos);

    // Roles swapped: B now calls A, and link(0) on each station is used again for the new session.
    ASSERT_TRUE(ch.Connect(ch.b, ch.a));
    DisconnectTerminal(ch.a.s.links, ch.a.s.link(0));
    EXPECT_TRUE(ch.RunUntil(
        [&] { return !ch.a.s.link(0).SessionActive && !ch.b.s.link(0).SessionActive; }, 10));
}

TEST(TwoStations, BulkTextBothWaysSurvivesALossyChannel) {
    // One frame in five lost, 50 ms of delay, and a fixed seed, so the same frames are lost on
    // every run.
    SimChannel ch("N0CALL", "Q1AB", {.lossRate = 0.2, .delaySeconds = 0.05, .seed = 7});
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    const std::string fromA = Numbered("A", 20000);
    const std::string fromB = Numbered("B", 20000);
    // Each LF is shown as CR LF, however the lines were cut into frames.
    const std::string shownAtB = ReceivedTextLineEnds(fromA);
    const std::string shownAtA = ReceivedTextLineEnds(fromB);
    // Typed in lines, as the operator would, while the other side types too.
    for (std::size_t at = 0; at < fromA.size(); at += 500) {
        SimChannel::Type(ch.a, fromA.substr(at, 500));
        SimChannel::Type(ch.b, fromB.substr(at, 500));
    }
    const bool done = ch.RunUntil(
        [&] {
            // Only sizes are awaited so the wait ends once enough has arrived; duplicated or
            // reordered text is caught by the equality checks after it.
            return ch.b.out.All("received").size() >= shownAtB.size() &&
                   ch.a.out.All("received").size() >= shownAtA.size();
        },
        3600);
    ASSERT_TRUE(done) << "after " << ch.Elapsed() << " s";
    ch.Run(30);  // anything sent twice would show now
    EXPECT_TRUE(ch.b.out.All("received") == shownAtB) << "A to B differs";
    EXPECT_TRUE(ch.a.out.All("received") == shownAtA) << "B to A differs";
    EXPECT_TRUE(ch.a.s.link(0).SessionActive && ch.b.s.link(0).SessionActive);
    // Empty Unacknowledged lists on both links mean every frame sent was acknowledged before the
    // test ends.
    EXPECT_TRUE(ch.a.s.link(0).Unacknowledged.empty() && ch.b.s.link(0).Unacknowledged.empty());
}

TEST(TwoStations, LinkRecoversAfterTheChannelFallsSilent) {
    SimChannel ch;
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    const std::string text = Numbered("A", 3000);
    SimChannel::Type(ch.a, text);
    // One second lets part of the text go out, then 20 seconds of total loss; the rest must still
    // arrive exactly once and in order, and A's session stays up.
    ch.Run(1);
    ch.SetLossRate(1.0);
    ch.Run(20);
    ch.SetLossRate(0.0);
    const std::string shown = ReceivedTextLineEnds(text);
    ASSERT_TRUE(ch.RunUntil([&] { return ch.b.out.All("received").size() >= shown.size(); }, 120));
    EXPECT_TRUE(ch.b.out.All("received") == shown);
    EXPECT_TRUE(ch.a.s.link(0).SessionActive);
}

TEST(TwoStations, LinkFailsWhenTheRemoteIsGoneForGood) {
    SimChannel ch;
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    SimChannel::Type(ch.a, "anyone there?");
    // Total loss from just after the text is queued, so A never hears B again and must end the
    // session itself, naming Q1AB in its notice.
    ch.SetLossRate(1.0);
    ASSERT_TRUE(ch.RunUntil([&] { return !ch.a.s.link(0).SessionActive; }, 120));
    EXPECT_NE(ch.a.out.All("converse").find("*** Link failed - no answer from Q1AB\r\n"),
              std::string::npos);
}

}  // namespace
