// Several sessions at once: calls take the lowest idle channel, the mailbox's
// among them, a caller finding every channel engaged gets DM, and each
// channel's link runs on its own: text, acknowledgements, REJ and T1 of one
// never touch another.
#include <gtest/gtest.h>

#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"
#include "terminal/converse_input.h"
#include "transport/serial_link.h"

namespace {

// Command and response marking for the address field of each built test frame.
constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;
// AX.25 control octets: SABM with P set, UA with F set, DM with F set, and DISC with P set.
constexpr std::uint8_t kSabmP = 0x3F, kUaF = 0x73, kDmF = 0x1F, kDiscP = 0x53;

// Frames are compared as hex strings, so a failed EXPECT_EQ on Sent() prints readable bytes.
std::string Hx(const Bytes& b) { return ToHex(b); }

// Three channels, with the personal mailbox answering at N0CALL-3, so mailbox callers compete for
// the same channels as station callers.
struct ThreeChannels : ::testing::Test {
    TestStation t;
    void SetUp() override {
        t.s.links.Count = 3;
        t.s.mailbox.PersonalMailboxEnabled = true;
        t.s.mailbox.MailboxCallsign = "N0CALL-3";
    }
    // The remote on each channel, "" where it is idle.
    std::vector<std::string> Remotes() {
        std::vector<std::string> remotes;
        for (int i = 0; i < t.s.links.Count; ++i) {
            const Link& c = t.s.link(i);
            // Only SessionActive decides whether a channel counts as busy here, so a channel still
            // holding a RemoteCallsign without a session shows as "".
            remotes.push_back(c.SessionActive ? c.RemoteCallsign : "");
        }
        return remotes;
    }
    // Delivers a SABM with P from `from`, addressed by default to the station callsign.
    void Call(const std::string& from, const std::string& to = "N0CALL") {
        t.Receive(Ax25(to, from, Cmd, kSabmP));
    }
};

// Calls fill channels 0, 1 and 2 in order. The mailbox caller takes the lowest idle channel like
// any other caller and is marked as a mailbox session there. Converse output for a call goes to
// that caller's channel, while the channel shown stays 0.
TEST_F(ThreeChannels, CallsTakeTheLowestIdleChannelAndAFullHouseGetsDm) {
    Call("Q1AB-1");
    Call("Q1CD-1");
    Call("Q1EF", "N0CALL-3");
    EXPECT_EQ(Remotes(), (std::vector<std::string>{"Q1AB-1", "Q1CD-1", "Q1EF"}));
    EXPECT_TRUE(t.s.channels.Records[2].mailbox.PersonalMailboxSession);
    EXPECT_FALSE(t.s.channels.Records[0].mailbox.PersonalMailboxSession);
    EXPECT_EQ(t.out.AllOn("converse", 1), "\r\n*** Connected to Q1CD-1\r\n");
    EXPECT_NE(t.out.AllOn("converse", 2).find("Personal Mailbox connection from Q1EF"),
              std::string::npos);
    EXPECT_EQ(t.s.channels.Shown, 0) << "a call leaves the channel shown";
    t.Sent();

    // With all three busy, a new caller gets DM with F. A SABM from a remote already on a channel
    // is answered with UA on that same channel, and the session list does not change.
    Call("Q1GH");
    EXPECT_EQ(t.Sent(), std::vector<std::string>{Hx(Ax25("Q1GH", "N0CALL", Rsp, kDmF))});
    Call("Q1CD-1");  // the caller's own channel starts afresh
    EXPECT_EQ(t.Sent(), std::vector<std::string>{Hx(Ax25("Q1CD-1", "N0CALL", Rsp, kUaF))});
    EXPECT_EQ(Remotes(), (std::vector<std::string>{"Q1AB-1", "Q1CD-1", "Q1EF"}));

    // A DISC from Q1AB-1 frees channel 0, so the next caller lands there rather than in a higher
    // slot.
    t.Receive(Ax25("N0CALL", "Q1AB-1", Cmd, kDiscP));
    EXPECT_NE(t.out.AllOn("converse", 0).find("Disconnected from Q1AB-1"), std::string::npos);
    Call("Q1GH");
    EXPECT_EQ(Remotes(), (std::vector<std::string>{"Q1GH", "Q1CD-1", "Q1EF"}));
}

// The same remote may hold two channels, one per callsign it called. An I-frame addressed to
// N0CALL advances only channel 0's RecvSeq, and channel 1 stays at 0.
TEST_F(ThreeChannels, TheSameStationMayHoldTheOperatorAndTheMailboxAtOnce) {
    Call("Q1AB");
    Call("Q1AB", "N0CALL-3");
    EXPECT_EQ(Remotes(), (std::vector<std::string>{"Q1AB", "Q1AB", ""}));
    EXPECT_TRUE(t.s.channels.Records[1].mailbox.PersonalMailboxSession);
    t.Sent();
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, IControl(0, 0), 0xF0, "hello\r"));
    EXPECT_EQ(t.out.AllOn("received", 0), "hello\r\n");
    EXPECT_EQ(t.s.link(0).RecvSeq, 1);
    EXPECT_EQ(t.s.link(1).RecvSeq, 0);
}

// Channel numbers shown to the operator start at 1, so index 1 appears as "Channel 2 (Alt+2)".
// Once the two calls take indexes 1 and 2, no channel is free.
TEST_F(ThreeChannels, ACallFromABusyChannelNamesAFreeOne) {
    SendConverseLine(t.s, 0, "C Q1AB");
    t.out.Clear();
    SendConverseLine(t.s, 0, "C Q1CD");
    EXPECT_EQ(t.out.All("converse"),
              "*** Connection attempt already in progress\r\n*** Channel 2 is free (Alt+2)\r\n");
    Call("Q1CD");
    Call("Q1EF");
    t.out.Clear();
    SendConverseLine(t.s, 0, "C Q1GH");
    EXPECT_EQ(t.out.All("converse"),
              "*** Connection attempt already in progress\r\n*** Every channel is busy\r\n");
}

// With one channel, a second station gets DM. The already connected station calling the mailbox
// callsign is instead given UA and the channel becomes a mailbox session.
TEST(OneChannel, KeepsTheSingleSessionBusyRule) {
    TestStation t;
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSabmP));
    t.Sent();
    t.Receive(Ax25("N0CALL", "Q1CD", Cmd, kSabmP));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{Hx(Ax25("Q1CD", "N0CALL", Rsp, kDmF))});
    // The connected station reaching the mailbox takes the one channel over.
    t.Receive(Ax25("N0CALL-3", "Q1AB", Cmd, kSabmP));
    EXPECT_EQ(t.Sent().front(), Hx(Ax25("Q1AB", "N0CALL-3", Rsp, kUaF)));
    EXPECT_TRUE(t.s.mailboxSession(0).PersonalMailboxSession);
}

// Two sessions, each with one I-frame of ours unacknowledged.
struct TwoSessions : ::testing::Test {
    TestStation t;
    // Channel 0 connects to Q1AB as caller and channel 1 is called by Q1CD. One converse line each
    // leaves exactly one unacknowledged I-frame per channel, and Sent() drains the output before
    // each test.
    void SetUp() override {
        t.s.links.Count = 2;
        t.Connect("Q1AB");
        t.Receive(Ax25("N0CALL", "Q1CD", Cmd, kSabmP));
        for (int channel : {0, 1}) SendConverseLine(t.s, channel, channel == 0 ? "to ab" : "to cd");
        t.Sent();
    }
    const Link& On(int channel) { return t.s.link(channel); }
};

TEST_F(TwoSessions, EachChannelSendsItsOwnText) {
    EXPECT_EQ(On(0).Unacknowledged.size(), 1u);
    EXPECT_EQ(On(1).Unacknowledged.size(), 1u);
    // A converse line is sent with "\r" appended.
    EXPECT_EQ(ToText(On(0).Unacknowledged.front().info, 0), "to ab\r");
    EXPECT_EQ(ToText(On(1).Unacknowledged.front().info, 0), "to cd\r");
}

// A REJ 0 from Q1AB resends only channel 0's frame, and RR 1 then clears it. Channel 1 is checked
// field by field against a copy taken before either frame arrived.
TEST_F(TwoSessions, RejOrRrOnOneChannelNeverTouchesTheOther) {
    const Link before = On(1);
    t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kREJ, 0)));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{
                            Hx(Ax25("Q1AB", "N0CALL", Cmd, IControl(0, 0), 0xF0, "to ab\r"))});
    t.Receive(Ax25("N0CALL", "Q1AB", Rsp, SControl(kRR, 1)));
    EXPECT_TRUE(On(0).Unacknowledged.empty());
    EXPECT_EQ(On(1).Unacknowledged.size(), before.Unacknowledged.size());
    EXPECT_EQ(On(1).AckSeq, before.AckSeq);
    EXPECT_EQ(On(1).T1Running, before.T1Running);
    EXPECT_EQ(On(1).T1StartTime, before.T1StartTime);
}

// RR 1 acknowledges channel 1 first, so when T1 later expires only channel 0 polls Q1AB with RR
// and P set, and enters timer recovery. Channel 1's T1 has stopped.
TEST_F(TwoSessions, T1OfOneChannelPollsOnlyItsRemote) {
    t.Receive(Ax25("N0CALL", "Q1CD", Rsp, SControl(kRR, 1)));
    t.RunFor(4.5);
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{Hx(Ax25("Q1AB", "N0CALL", Cmd, SControl(kRR, 0, true)))});
    EXPECT_TRUE(On(0).TimerRecovery);
    EXPECT_FALSE(On(1).TimerRecovery);
    EXPECT_FALSE(On(1).T1Running);
}

// Channel 2 is the third slot. Q1CD is held on index 1, which the refusal names as "channel 2",
// and no SABM goes out.
TEST_F(TwoSessions, ConnectingToARemoteHeldOnAnotherChannelIsRefused) {
    t.s.links.Count = 3;
    SendConverseLine(t.s, 2, "C Q1CD");
    EXPECT_EQ(t.out.AllOn("converse", 2), "*** Already connected to Q1CD on channel 2\r\n");
    EXPECT_TRUE(t.Sent().empty());
}

// Shown = 2 sends the refusal to the third channel's converse window. Switching the serial carrier
// off fails while channel index 0 holds a session, and the carrier stays on.
TEST_F(TwoSessions, TheCarrierStaysOnWhileAnotherChannelIsConnected) {
    t.s.links.Count = 3;
    t.s.links.transport = Transport::Serial;
    t.s.serialLink.On = true;
    t.s.channels.Shown = 2;
    EXPECT_FALSE(SwitchSerialOff(t.s));
    EXPECT_EQ(t.out.AllOn("converse", 2), "*** Channel 1 is connected - disconnect it first\r\n");
    EXPECT_TRUE(t.s.serialLink.On);
    EXPECT_TRUE(t.Sent().empty());
}

}  // namespace
