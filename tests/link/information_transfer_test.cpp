// Information transfer in an established connection N0CALL <-> Q1AB: the text
// queue in 200-character I-frames, received I-frames taken in sequence only,
// polls answered, REJ, and the recovery of lost frames by T1 and polling.
#include "link/information_transfer.h"

#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/service_tick.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

// Frames as the station sends them to Q1AB, and as Q1AB sends them to us.
std::string Out(Marking m, std::uint8_t control) {
    return ToHex(Ax25("Q1AB", "N0CALL", m, control));
}
std::string OutI(int nr, int ns, const std::string& text) {
    return ToHex(Ax25("Q1AB", "N0CALL", Cmd, IControl(nr, ns), 0xF0, text));
}
Bytes In(Marking m, std::uint8_t control) { return Ax25("N0CALL", "Q1AB", m, control); }
// By default an I-frame has P clear and PID 0xF0; OtherPidIsNeitherShownNorAcknowledged passes
// 0xCF instead.
Bytes InI(int nr, int ns, const std::string& text, bool poll = false, std::uint8_t pid = 0xF0) {
    return Ax25("N0CALL", "Q1AB", Cmd, IControl(nr, ns, poll), pid, text);
}

class Transfer : public testing::Test {
  protected:
    void SetUp() override { t.Connect(); }
    TestStation t;
};

TEST_F(Transfer, SendsQueuedTextIn200CharacterFramesOneAtATime) {
    // 450 characters go as 200, 200 and 50 with N(S) 0, 1 and 2. Each frame waits until the one
    // before it is acknowledged, because only one is outstanding at a time.
    const std::string text = std::string(200, 'a') + std::string(200, 'b') + std::string(50, 'c');
    QueueTxText(t.s.links, t.s.link(0), text);
    ServiceTxQueue(t.s.links, t.s.link(0));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 0, std::string(200, 'a'))});
    t.RunFor(1);
    EXPECT_TRUE(t.Sent().empty()) << "nothing more while the first is outstanding";
    // RR N(R) 1 acknowledges N(S) 0. The outstanding count falls to 0 and V(A) moves to 1.
    t.Receive(In(Rsp, SControl(kRR, 1)));
    EXPECT_EQ(t.s.link(0).OutstandingCount, 0);
    EXPECT_EQ(t.s.link(0).AckSeq, 1);
    // A tenth of a second lets the service tick take the next 200 characters from the queue.
    t.RunFor(0.1);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 1, std::string(200, 'b'))});
    t.Receive(In(Rsp, SControl(kRR, 2)));
    t.Receive(In(Rsp, SControl(kRR, 2)));  // the same N(R) again changes nothing
    EXPECT_EQ(t.s.link(0).AckSeq, 2);
    t.RunFor(0.1);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 2, std::string(50, 'c'))});
    EXPECT_TRUE(t.s.link(0).TxQueue.empty());
}

// Received I-frames are taken in sequence only; V(R) is 3 before each row.
struct SequenceCase {
    const char* name;
    std::vector<int> ns;  // N(S) of the frames received, in order, texts "t<ns>"
    std::string shown;
    std::vector<std::string> sent;
};

class ReceiveSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(ReceiveSequence, DeliversOnceAndInOrder) {
    TestStation t;
    t.Connect();
    // V(R) is set directly to 3, so N(S) 3 is the frame the station expects first.
    t.s.link(0).RecvSeq = 3;
    for (int ns : GetParam().ns) t.Receive(InI(0, ns, "t" + std::to_string(ns)));
    EXPECT_EQ(t.out.All("received"), GetParam().shown);
    EXPECT_EQ(t.Sent(), GetParam().sent);
}

// RRs are written as raw control bytes: N(R) sits in the top three bits over 0x01. So 0x81 is N(R)
// 4 after t3 is taken, and 0x01 and 0x21 follow the wrap past 7. A frame out of sequence is not
// shown; one REJ N(R) 3 covers the whole gap. Once 3 arrives, the repeated 4 and 5 are in sequence
// and are taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveSequence,
    testing::Values(
        SequenceCase{"expected_frame_is_acknowledged_with_rr_command", {3}, "t3", {Out(Cmd, 0x81)}},
        SequenceCase{"repeat_is_acknowledged_again_not_shown_again",
                     {3, 3},
                     "t3",
                     {Out(Cmd, 0x81), Out(Cmd, 0x81)}},
        SequenceCase{"gap_gets_one_rej_until_filled", {4, 5, 6}, "", {Out(Rsp, SControl(kREJ, 3))}},
        SequenceCase{"gap_filled_then_in_order",
                     {4, 5, 3, 4, 5},
                     "t3t4t5",
                     {Out(Rsp, SControl(kREJ, 3)), Out(Cmd, 0x81), Out(Cmd, 0xA1), Out(Cmd, 0xC1)}},
        SequenceCase{"new_gap_after_recovery_gets_its_own_rej",
                     {4, 3, 5, 4},
                     "t3t4",
                     {Out(Rsp, SControl(kREJ, 3)), Out(Cmd, 0x81), Out(Rsp, SControl(kREJ, 4)),
                      Out(Cmd, 0xA1)}},
        SequenceCase{"wraps_modulo_8",
                     {3, 4, 5, 6, 7, 0},
                     "t3t4t5t6t7t0",
                     {Out(Cmd, 0x81), Out(Cmd, 0xA1), Out(Cmd, 0xC1), Out(Cmd, 0xE1),
                      Out(Cmd, 0x01), Out(Cmd, 0x21)}}),
    [](const auto& info) { return info.param.name; });

// Every command of the connection with P set gets RR F=1 with N(R) = V(R).
struct PollCase {
    const char* name;
    bool disconnecting;
    Bytes frame;
    std::vector<std::string> sent;
};

class PollAnswer : public testing::TestWithParam<PollCase> {};

TEST_P(PollAnswer, AnswersWithFinal) {
    TestStation t;
    t.Connect();
    if (GetParam().disconnecting) {
        // This drains what the disconnect itself sent, so only the answer to the poll is compared.
        DisconnectTerminal(t.s.links, t.s.link(0));
        t.Sent();
    }
    t.Receive(GetParam().frame);
    EXPECT_EQ(t.Sent(), GetParam().sent);
}

// 0x11 is an RR response with F set and N(R) 0. 0x31 is the same with N(R) 1, because the polled
// I-frame N(S) 0 is taken first. A response with F set, or a command without P, draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PollAnswer,
    testing::Values(
        PollCase{"rr_poll", false, In(Cmd, SControl(kRR, 0, true)), {Out(Rsp, 0x11)}},
        PollCase{"rnr_poll", false, In(Cmd, SControl(kRNR, 0, true)), {Out(Rsp, 0x11)}},
        PollCase{"rej_poll", false, In(Cmd, SControl(kREJ, 0, true)), {Out(Rsp, 0x11)}},
        PollCase{"i_frame_poll_acknowledged_by_the_answer",
                 false,
                 InI(0, 0, "hi", true),
                 {Out(Rsp, 0x31)}},
        PollCase{"out_of_sequence_i_frame_poll",
                 false,
                 InI(0, 2, "hi", true),
                 {Out(Rsp, SControl(kREJ, 0)), Out(Rsp, 0x11)}},
        PollCase{
            "rr_poll_while_disconnecting", true, In(Cmd, SControl(kRR, 0, true)), {Out(Rsp, 0x11)}},
        PollCase{"rr_response_with_final_is_no_poll", false, In(Rsp, SControl(kRR, 0, true)), {}},
        PollCase{"rr_command_without_poll", false, In(Cmd, SControl(kRR, 0)), {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Transfer, RejSendsTheUnacknowledgedTextAgainUnderItsNumber) {
    // With V(S) and V(A) both at 2, "first" goes as N(S) 2. REJ N(R) 2 sends it again while
    // "second" stays queued, and "second" goes as N(S) 3 once RR 3 acknowledges "first".
    t.s.link(0).SendSeq = 2;
    t.s.link(0).AckSeq = 2;
    QueueTxText(t.s.links, t.s.link(0), "first");
    ServiceTxQueue(t.s.links, t.s.link(0));
    QueueTxText(t.s.links, t.s.link(0), "second");
    t.Sent();
    t.Receive(In(Rsp, SControl(kREJ, 2)));
    // The queued text waits: the rejected one goes again first, nothing is lost.
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 2, "first")});
    EXPECT_EQ(t.s.link(0).OutstandingCount, 1);
    t.Receive(In(Rsp, SControl(kRR, 3)));
    t.RunFor(0.1);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 3, "second")});
}

TEST_F(Transfer, RejForFramesAlreadyAcknowledgedSendsNothingAgain) {
    QueueTxText(t.s.links, t.s.link(0), "once");
    ServiceTxQueue(t.s.links, t.s.link(0));
    t.Receive(In(Rsp, SControl(kRR, 1)));
    t.Sent();
    // N(R) 1 has already been acknowledged, so nothing is kept to send again and V(S) stays at 1.
    t.Receive(In(Rsp, SControl(kREJ, 1)));
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_EQ(t.s.link(0).SendSeq, 1);
}

TEST_F(Transfer, OtherPidIsNeitherShownNorAcknowledged) {
    // An I-frame with PID 0xCF is neither shown nor answered with an RR, even though it is in
    // sequence.
    t.Receive(InI(0, 0, "text", false, 0xCF));
    EXPECT_EQ(t.out.All("received"), "");
    EXPECT_TRUE(t.Sent().empty());
}

TEST_F(Transfer, YappSendInitIsNotShown) {
    // These two information bytes go to the YAPP receiver, which enters YappMode 2, rather than to
    // the received text.
    t.Receive(InI(0, 0, std::string("\x05\x01", 2)));
    EXPECT_EQ(t.out.All("received"), "");
    EXPECT_EQ(t.s.yapp(0).YappMode, 2) << "the YAPP receiver takes it";
}

TEST_F(Transfer, QueueIsClosedWhileDisconnectingOrDuringYapp) {
    DisconnectTerminal(t.s.links, t.s.link(0));
    // While disconnecting, the queue takes no text at all.
    QueueTxText(t.s.links, t.s.link(0), "late");
    EXPECT_TRUE(t.s.link(0).TxQueue.empty());

    TestStation yapp;
    yapp.Connect();
    yapp.s.yapp(0).YappMode = 2;
    // Text offered while YappMode is 2 is never sent, not even after the mode goes back to 0.
    QueueTxText(yapp.s.links, yapp.s.link(0), "during");
    yapp.RunFor(0.5);
    yapp.s.yapp(0).YappMode = 0;
    yapp.RunFor(0.5);
    EXPECT_TRUE(yapp.Sent().empty());
}

// A lost I-frame or a lost RR: after T1 the station polls, and the answer's
// N(R) says what to send again.
TEST_F(Transfer, LostFrameIsRecoveredByPollingAfterT1) {
    QueueTxText(t.s.links, t.s.link(0), "lost");
    ServiceTxQueue(t.s.links, t.s.link(0));
    t.Sent();
    const double sent = t.Time();
    // After T1 with no acknowledgement, exactly one frame goes out, an RR poll, about T1 after the
    // I-frame.
    t.RunFor(ax25::T1 + 0.2);
    const std::string poll = Out(Cmd, SControl(kRR, 0, true));
    ASSERT_EQ(t.log.size(), 1u);
    EXPECT_EQ(t.log[0].hex, poll);
    EXPECT_NEAR(t.log[0].at - sent, ax25::T1, 0.15);
    t.Sent();
    // An answer with N(R) 0 shows the remote never took N(S) 0, so the kept copy goes again under
    // the same number.
    t.Receive(In(Rsp, SControl(kRR, 0, true)));  // the remote never got N(S) 0
    EXPECT_EQ(t.Sent(), std::vector<std::string>{OutI(0, 0, "lost")});
    t.Receive(In(Rsp, SControl(kRR, 1)));
    EXPECT_TRUE(t.s.link(0).Unacknowledged.empty());
    EXPECT_EQ(t.s.link(0).OutstandingCount, 0);
}

TEST_F(Transfer, LostAcknowledgementIsRecoveredWithoutSendingAgain) {
    QueueTxText(t.s.links, t.s.link(0), "heard");
    ServiceTxQueue(t.s.links, t.s.link(0));
    t.Sent();
    t.RunFor(ax25::T1 + 0.2);
    t.Sent();
    // N(R) 1 in the final answer acknowledges the frame. Nothing goes again, and timer recovery
    // ends.
    t.Receive(In(Rsp, SControl(kRR, 1, true)));  // it was received; only the RR was lost
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_EQ(t.s.link(0).OutstandingCount, 0);
    EXPECT_FALSE(t.s.link(0).TimerRecovery);
}

TEST_F(Transfer, YappPacketsAreKeptAndSentAgainToo) {
    // SendInformation sends the bytes directly, not through the text queue, and the test sets the
    // outstanding count to 1 itself. The answer's N(R) 0 then brings the same bytes again as N(S)
    // 0, so YAPP data is kept for resending too.
    SendInformation(t.s.links, t.s.link(0), Hex("02 03 61 62 63"));
    t.s.link(0).OutstandingCount = 1;
    t.RunFor(ax25::T1 + 0.2);
    t.Sent();
    t.Receive(In(Rsp, SControl(kRR, 0, true)));
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", "N0CALL", Cmd, IControl(0, 0), 0xF0,
                                                  "\x02\x03"
                                                  "abc"))});
}

TEST_F(Transfer, LinkFailsAfterN2UnansweredPolls) {
    QueueTxText(t.s.links, t.s.link(0), "void");
    ServiceTxQueue(t.s.links, t.s.link(0));
    t.Sent();
    // Just short of (N2 + 1) x T1, N2 polls have gone at T1, 2 x T1 and so on, and the link still
    // stands. Half a second later the last poll has waited its T1 and the link fails. No further
    // frame goes out, since the log stays at N2.
    t.RunFor(ax25::T1 * (ax25::N2 + 1) - 0.3);
    EXPECT_EQ(t.log.size(), static_cast<std::size_t>(ax25::N2));
    EXPECT_TRUE(t.s.link(0).SessionActive);
    t.RunFor(0.5);
    EXPECT_FALSE(t.s.link(0).SessionActive);
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Link failed - no answer from Q1AB\r\n\r\ncmd:");
    EXPECT_EQ(t.out.LastStatus(), "Ready");
    EXPECT_EQ(t.log.size(), static_cast<std::size_t>(ax25::N2));
}

TEST_F(Transfer, AnsweredPollsKeepTheLinkUp) {
    QueueTxText(t.s.links, t.s.link(0), "slow");
    ServiceTxQueue(t.s.links, t.s.link(0));
    // Twice N2 answered polls keep the link up, so each answer must reset the retry count;
    // otherwise the link would fail after N2 of them.
    for (int i = 0; i < 2 * ax25::N2; ++i) {
        t.RunFor(ax25::T1 + 0.1);
        t.Receive(In(Rsp, SControl(kRR, 0, true)));
    }
    EXPECT_TRUE(t.s.link(0).SessionActive);
}

// Text the queue cannot take whole is not taken at all: no half line goes.
TEST_F(Transfer, TextBeyondTheQueueLimitIsNotQueuedAtAll) {
    // The limit of 300 counts only queued bytes. The first 200 characters are already in flight,
    // so 50 wait and 250 of room are left.
    t.s.link(0).Parameters.sendQueueBytes = 300;
    QueueTxText(t.s.links, t.s.link(0), std::string(250, 'a'));
    ServiceTxQueue(t.s.links, t.s.link(0));
    ASSERT_EQ(t.s.link(0).TxQueue.size(), 50u);  // 200 in flight
    const struct {
        const char* name;
        std::size_t length;
        bool taken;
    } rows[] = {{"one byte over", 251, false},
                {"exactly the room left", 250, true},
                {"any more", 1, false}};
    std::size_t queued = 50;
    for (const auto& row : rows) {
        EXPECT_EQ(TxQueueHasRoom(t.s.link(0), row.length), row.taken) << row.name;
        QueueTxText(t.s.links, t.s.link(0), std::string(row.length, 'b'));
        if (row.taken) queued += row.length;
        EXPECT_EQ(t.s.link(0).TxQueue.size(), queued) << row.name;
    }
}

}  // namespace
