// Connection management: connect with SABM retries, answers to received U
// frames, disconnect with DISC retries, driven by a fake clock in 100 ms ticks.
#include "link/connection.h"

#include <gtest/gtest.h>

#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;
// The command prompt printed after every session end or failed connect.
const std::string kPrompt = "\r\ncmd:";

std::string Hx(const Bytes& b) { return ToHex(b); }

// Times (seconds after `from`) of the logged frames equal to `hex`.
std::vector<double> TimesOf(const TestStation& t, const std::string& hex, double from) {
    std::vector<double> at;
    for (const auto& f : t.log)
        if (f.hex == hex) at.push_back(f.at - from);
    return at;
}

// A tolerance of 0.15 s allows for the 100 ms ticks of the fake clock. Sizes are asserted first,
// so a missing or extra retry stops the test before any times are indexed.
void ExpectAbout(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.15) << "#" << i;
}

// Three refusals: no own callsign (TestStation("")), no remote callsign, and an existing session.
// Each prints its own line and none sends a frame.
TEST(ConnectToRemote, RefusesWithoutCallsignsOrWhenConnected) {
    TestStation noCall("");
    noCall.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(noCall.s.links, noCall.s.link(0));
    EXPECT_EQ(noCall.out.All("converse"), "*** Set your callsign first\r\n");

    TestStation noRemote;
    ConnectToRemote(noRemote.s.links, noRemote.s.link(0));
    EXPECT_EQ(noRemote.out.All("converse"), "*** No remote callsign - type C <callsign>\r\n");

    TestStation connected;
    connected.Connect();
    ConnectToRemote(connected.s.links, connected.s.link(0));
    EXPECT_EQ(connected.out.All("converse"), "*** Already connected\r\n");
    EXPECT_TRUE(connected.Sent().empty());
    for (auto* t : {&noCall, &noRemote}) EXPECT_TRUE(t->Sent().empty());
}

// The SABM goes out at once and then again at 3, 6, 9, 12 and 15 s, six sends in all. At 17.9 s
// nothing has been printed yet, and by 18.2 s the attempt has given up.
TEST(ConnectToRemote, RepeatsTheSabmEveryThreeSecondsThenGivesUp) {
    TestStation t;
    const double start = t.Time();
    t.s.link(0).RemoteCallsign = "q1ab";
    ConnectToRemote(t.s.links, t.s.link(0));
    const std::string sabm = Hx(Ax25("Q1AB", "N0CALL", Cmd, 0x3F));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{sabm});
    // Status and converse text keep the callsign as typed ("q1ab"), while the frame carries it
    // upper-cased.
    EXPECT_EQ(t.out.LastStatus(), "Connecting to q1ab...");
    t.RunFor(17.9);
    ExpectAbout(TimesOf(t, sabm, start), {3, 6, 9, 12, 15});
    EXPECT_EQ(t.out.All("converse"), "");
    t.RunFor(0.3);
    // A timeout clears RemoteCallsign, unlike a DM refusal, which keeps it.
    EXPECT_EQ(t.out.All("converse"), "\r\n*** No response from q1ab\r\n" + kPrompt);
    EXPECT_EQ(t.out.LastStatus(), "Ready");
    EXPECT_TRUE(t.s.link(0).RemoteCallsign.empty());
    EXPECT_FALSE(t.s.link(0).ConnectPending);
}

// Starting at 86398 s, the first retry falls at 86401 s. Measuring from the start time shows the 3
// s interval does not wrap at the day boundary.
TEST(ConnectToRemote, TimesOutAcrossMidnightAsAtAnyOtherTime) {
    TestStation t;
    t.SetTime(86398.0);  // 23:59:58
    t.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(t.s.links, t.s.link(0));
    t.Sent();
    t.RunFor(3.5);
    ExpectAbout(TimesOf(t, Hx(Ax25("Q1AB", "N0CALL", Cmd, 0x3F)), 86398.0), {3});
}

// UA with F (0x73) turns the pending connect into an active session. DM with F (0x1F) ends the
// attempt with "refused", keeping RemoteCallsign and clearing ConnectPending.
TEST(ConnectToRemote, UaEstablishesDmRefuses) {
    TestStation t;
    t.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(t.s.links, t.s.link(0));
    t.Receive(Ax25("N0CALL", "Q1AB", Rsp, 0x73));
    EXPECT_TRUE(t.s.link(0).SessionActive);
    EXPECT_FALSE(t.s.link(0).ConnectPending);
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Connected to Q1AB\r\n");
    EXPECT_EQ(t.out.LastStatus(), "Connected to Q1AB");

    TestStation refused;
    refused.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(refused.s.links, refused.s.link(0));
    refused.Receive(Ax25("N0CALL", "Q1AB", Rsp, 0x1F));
    EXPECT_EQ(refused.out.All("converse"), "\r\n*** Connection refused by Q1AB\r\n" + kPrompt);
    EXPECT_EQ(refused.s.link(0).RemoteCallsign, "Q1AB");
    EXPECT_FALSE(refused.s.link(0).ConnectPending);
}

// One incoming connect request: whether Q1AB is connected first, the received frame, the exact
// frames expected in reply, SessionActive afterwards, and the converse text.
struct SabmCase {
    const char* name;
    bool connected;  // to Q1AB beforehand
    Bytes frame;
    std::vector<std::string> sent;
    bool activeAfter;
    std::string converse;
};

class IncomingSabm : public testing::TestWithParam<SabmCase> {};

TEST_P(IncomingSabm, AcceptsRefusesOrIgnores) {
    const auto& c = GetParam();
    TestStation t;
    if (c.connected) t.Connect("Q1AB");
    t.Receive(c.frame);
    EXPECT_EQ(t.Sent(), c.sent);
    EXPECT_EQ(t.s.link(0).SessionActive, c.activeAfter);
    EXPECT_EQ(t.out.All("converse"), c.converse);
}

// The F bit of the reply copies the P bit of the request. A SABM with P (0x3F) gets UA with F
// (0x73), and one without P (0x2F) gets 0x63. SABME (0x7F or 0x6F) gets DM with the same F. Frames
// to other callsigns, or to the mailbox while it is off, get no reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomingSabm,
    testing::Values(
        SabmCase{"accepted_with_final_set",
                 false,
                 Ax25("N0CALL", "Q1AB", Cmd, 0x3F),
                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x73))},
                 true,
                 "\r\n*** Connected to Q1AB\r\n"},
        SabmCase{"accepted_without_poll",
                 false,
                 Ax25("N0CALL", "Q1AB", Cmd, 0x2F),
                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x63))},
                 true,
                 "\r\n*** Connected to Q1AB\r\n"},
        SabmCase{"busy_with_another_station",
                 true,
                 Ax25("N0CALL", "Q9XYZ", Cmd, 0x3F),
                 {Hx(Ax25("Q9XYZ", "N0CALL", Rsp, 0x1F))},
                 true,
                 ""},
        // The link is reset, but the session goes on: it is not announced again.
        SabmCase{"current_remote_restarts",
                 true,
                 Ax25("N0CALL", "Q1AB", Cmd, 0x3F),
                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x73))},
                 true,
                 ""},
        SabmCase{
            "another_stations_callsign", false, Ax25("N0CALL-2", "Q1AB", Cmd, 0x3F), {}, false, ""},
        SabmCase{"mailbox_callsign_while_the_mailbox_is_off",
                 false,
                 Ax25("N0CALL-3", "Q1AB", Cmd, 0x3F),
                 {},
                 false,
                 ""},
        // AX.25 2.2 connect requests: a DM with F = P makes the peer fall back to SABM.
        SabmCase{"sabme_with_poll_gets_dm_final",
                 false,
                 Ax25("N0CALL", "Q1AB", Cmd, 0x7F),
                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x1F))},
                 false,
                 ""},
        SabmCase{"sabme_without_poll_gets_dm",
                 false,
                 Ax25("N0CALL", "Q1AB", Cmd, 0x6F),
                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x0F))},
                 false,
                 ""},
        SabmCase{"sabme_to_another_station_is_ignored",
                 false,
                 Ax25("Q9XYZ", "Q1AB", Cmd, 0x7F),
                 {},
                 false,
                 ""},
        SabmCase{"sabme_while_connected_leaves_the_connection",
                 true,
                 Ax25("N0CALL", "Q9XYZ", Cmd, 0x7F),
                 {Hx(Ax25("Q9XYZ", "N0CALL", Rsp, 0x1F))},
                 true,
                 ""}),
    [](const auto& info) { return info.param.name; });

// A SABM from the current remote restarts the link: both sequence numbers return to 0 and text
// still queued is discarded.
TEST(IncomingSabm, RestartResetsTheSequenceNumbers) {
    TestStation t;
    t.Connect();
    t.s.link(0).SendSeq = 3;
    t.s.link(0).RecvSeq = 5;
    t.s.link(0).TxQueue = "pending";
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, 0x3F));
    EXPECT_EQ(t.s.link(0).SendSeq, 0);
    EXPECT_EQ(t.s.link(0).RecvSeq, 0);
    EXPECT_TRUE(t.s.link(0).TxQueue.empty());
}

// The DISC goes out at once and repeats at 2, 4 and 6 s. A second disconnect request sends nothing
// more. The session ends only after the 8 s mark, with "no UA/DM received".
TEST(Disconnect, RepeatsTheDiscEveryTwoSecondsThenDrops) {
    TestStation t;
    t.Connect();
    const double start = t.Time();
    DisconnectTerminal(t.s.links, t.s.link(0));
    const std::string disc = Hx(Ax25("Q1AB", "N0CALL", Cmd, 0x53));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{disc});
    DisconnectTerminal(t.s.links, t.s.link(0));
    EXPECT_EQ(t.out.All("converse"), "*** Disconnect already in progress\r\n");
    t.out.Clear();
    t.RunFor(7.9);
    ExpectAbout(TimesOf(t, disc, start), {2, 4, 6});
    EXPECT_TRUE(t.s.link(0).SessionActive);
    t.RunFor(0.3);
    EXPECT_EQ(t.out.All("converse"),
              "\r\n*** Disconnected from Q1AB - no UA/DM received\r\n" + kPrompt);
    EXPECT_FALSE(t.s.link(0).SessionActive);
    EXPECT_EQ(t.out.LastStatus(), "Ready");
}

// One way a session ends: whether we sent DISC first, the received frame, the reply expected, and
// the converse line before the prompt.
struct EndCase {
    const char* name;
    bool discFirst;  // we sent DISC before the frame arrives
    Bytes frame;
    std::vector<std::string> sent;
    std::string converse;
};

class ConnectionEnd : public testing::TestWithParam<EndCase> {};

TEST_P(ConnectionEnd, EndsWithTheRightWords) {
    const auto& c = GetParam();
    TestStation t;
    t.Connect();
    if (c.discFirst) DisconnectTerminal(t.s.links, t.s.link(0));
    t.Sent();
    t.Receive(c.frame);
    EXPECT_EQ(t.Sent(), c.sent);
    EXPECT_FALSE(t.s.link(0).SessionActive);
    EXPECT_EQ(t.out.All("converse"), c.converse + kPrompt);
    EXPECT_EQ(t.out.LastStatus(), "Ready");
}

// A DISC from the remote is answered with UA and F set. A UA or DM after our own DISC ends the
// session without a reply. A DM without F (0x0F) while connected reads "Disconnected by", not
// "from".
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionEnd,
                         testing::Values(EndCase{"disc_from_the_remote",
                                                 false,
                                                 Ax25("N0CALL", "Q1AB", Cmd, 0x53),
                                                 {Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x73))},
                                                 "\r\n*** Disconnected from Q1AB\r\n"},
                                         EndCase{"ua_answers_our_disc",
                                                 true,
                                                 Ax25("N0CALL", "Q1AB", Rsp, 0x73),
                                                 {},
                                                 "\r\n*** Disconnected from Q1AB\r\n"},
                                         EndCase{"dm_answers_our_disc",
                                                 true,
                                                 Ax25("N0CALL", "Q1AB", Rsp, 0x1F),
                                                 {},
                                                 "\r\n*** Disconnected from Q1AB\r\n"},
                                         EndCase{"dm_while_connected",
                                                 false,
                                                 Ax25("N0CALL", "Q1AB", Rsp, 0x0F),
                                                 {},
                                                 "\r\n*** Disconnected by Q1AB\r\n"}),
                         [](const auto& info) { return info.param.name; });

// A DM acts only when addressed to the callsign this station answers from in
// the session: the station callsign, or the mailbox callsign for a caller of
// the mailbox (N0CALL-3).
struct DmCase {
    const char* name;
    // The mailbox session is opened by Q1AB sending SABM to N0CALL-3. Otherwise Q1AB is connected
    // to the station callsign.
    bool mailbox;  // the session is a mailbox caller's
    bool discFirst;
    const char* destination;
    // An empty converse means the DM must be ignored and the session continue.
    std::string converse;  // empty: the DM is ignored and the session goes on
};

class DmToUs : public testing::TestWithParam<DmCase> {};

TEST_P(DmToUs, EndsOnlyTheSessionItIsAddressedTo) {
    const auto& c = GetParam();
    TestStation t;
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";
    if (c.mailbox)
        t.Receive(Ax25("N0CALL-3", "Q1AB", Cmd, 0x3F));
    else
        t.Connect();
    if (c.discFirst) DisconnectTerminal(t.s.links, t.s.link(0));
    t.out.Clear();
    t.Sent();
    t.Receive(Ax25(c.destination, "Q1AB", Rsp, 0x1F));
    // Ten seconds covers all DISC retries, so a DM wrongly ignored after our DISC would still show
    // up as a late timeout message.
    t.RunFor(10);  // past every DISC retry: no late "no UA/DM received"
    if (c.converse.empty()) {
        EXPECT_TRUE(t.s.link(0).SessionActive);
        EXPECT_EQ(t.s.mailboxSession(0).PersonalMailboxSession, c.mailbox);
        EXPECT_EQ(t.out.All("converse"), "");
        return;
    }
    EXPECT_FALSE(t.s.link(0).SessionActive);
    EXPECT_FALSE(t.s.mailboxSession(0).PersonalMailboxSession);
    EXPECT_EQ(t.out.All("converse"), c.converse + kPrompt);
    EXPECT_EQ(t.out.LastStatus(), "Ready");
    EXPECT_TRUE(t.log.empty()) << "nothing is sent after the end";
}

// A DM ends a session only when addressed to the callsign that session answers from: N0CALL for a
// station session, N0CALL-3 for a mailbox caller. After our DISC the mailbox end reads
// "Disconnected from".
INSTANTIATE_TEST_SUITE_P(Cases, DmToUs,
                         testing::Values(DmCase{"station_session_dm_to_the_station", false, false,
                                                "N0CALL", "\r\n*** Disconnected by Q1AB\r\n"},
                                         DmCase{"station_session_dm_to_the_mailbox_is_ignored",
                                                false, false, "N0CALL-3", ""},
                                         DmCase{"mailbox_caller_ends_with_dm", true, false,
                                                "N0CALL-3", "\r\n*** Disconnected by Q1AB\r\n"},
                                         DmCase{"mailbox_disc_answered_by_dm", true, true,
                                                "N0CALL-3", "\r\n*** Disconnected from Q1AB\r\n"},
                                         DmCase{"mailbox_session_dm_to_the_station_is_ignored",
                                                true, false, "N0CALL", ""}),
                         [](const auto& info) { return info.param.name; });

// Disconnecting while a connect is pending cancels it without a DISC and clears RemoteCallsign.
// With nothing pending or connected it only reports "Not connected".
TEST(Disconnect, WhilePendingOrIdle) {
    TestStation pending;
    pending.s.link(0).RemoteCallsign = "Q1AB";
    ConnectToRemote(pending.s.links, pending.s.link(0));
    pending.Sent();
    DisconnectTerminal(pending.s.links, pending.s.link(0));
    EXPECT_EQ(pending.out.All("converse"), "*** Connect attempt cancelled\r\n" + kPrompt);
    EXPECT_TRUE(pending.Sent().empty());
    EXPECT_TRUE(pending.s.link(0).RemoteCallsign.empty());

    TestStation idle;
    DisconnectTerminal(idle.s.links, idle.s.link(0));
    EXPECT_EQ(idle.out.All("converse"), "*** Not connected\r\n");
    EXPECT_EQ(idle.out.LastStatus(), "Ready");
}

// A DISC to a station that never had a session gets no answer. Once a session has ended through
// the remote's DISC, a repeated DISC is answered with DM and F set.
TEST(Disconnect, DiscAfterTheEndGetsDmAndBeforeAnyConnectionNothing) {
    TestStation fresh;
    fresh.Receive(Ax25("N0CALL", "Q1AB", Cmd, 0x53));
    EXPECT_TRUE(fresh.Sent().empty());

    TestStation ended;
    ended.Connect();
    ended.Receive(Ax25("N0CALL", "Q1AB", Cmd, 0x53));
    ended.Sent();
    ended.Receive(Ax25("N0CALL", "Q1AB", Cmd, 0x53));
    EXPECT_EQ(ended.Sent(), std::vector<std::string>{Hx(Ax25("Q1AB", "N0CALL", Rsp, 0x1F))});
}

}  // namespace
