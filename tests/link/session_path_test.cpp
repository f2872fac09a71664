// An established session's frames come along its path: a frame with the
// session's callsigns that came another way (H bits aside) is monitored and
// never acted on, as the Linux kernel's stack does. The path compared is the
// one our frames take, reversed: a session called through DIGI1,DIGI2 answers
// through DIGI2,DIGI1 and hears the remote through DIGI1,DIGI2 again. The
// station is N0CALL; the remote Q1AB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

// How link 0 is brought up: connected directly, called by Q1AB through DIGI1 and DIGI2, or our own
// call placed through RELAY-3.
enum class Session { Direct, CalledThroughTwo, CallingThroughOne };
// The frame Q1AB sends once the session is up; Sabm is also what Establish uses to be called
// through two digipeaters.
enum class Kind { Text, PollRR, Disc, Sabm };

// One case: acted says whether the station must react to the frame; when false it may only list it
// on the monitor.
struct PathRow {
    const char* name;
    Session session;
    Kind kind;
    std::vector<std::string> path;  // as the frame carries it, "*" for a set H bit
    bool acted;
};

// Builds a command from Q1AB to N0CALL carried along the given path; the RR sets P, so taking it
// draws an answer.
Bytes FromRemote(Kind kind, const std::vector<std::string>& path) {
    constexpr auto Cmd = Marking::Command;
    switch (kind) {
        case Kind::Text:
            return Via(Ax25("N0CALL", "Q1AB", Cmd, IControl(0, 0), 0xF0, "hello\r"), path);
        case Kind::PollRR:
            return Via(Ax25("N0CALL", "Q1AB", Cmd, SControl(kRR, 0, true)), path);
        case Kind::Disc:
            return Via(Ax25("N0CALL", "Q1AB", Cmd, kDISC | kPollFinal), path);
        case Kind::Sabm:
            // Sabm breaks out to the return after the switch, so every path through the function
            // returns a frame.
            break;
    }
    return Via(Ax25("N0CALL", "Q1AB", Cmd, kSABM | kPollFinal), path);
}

// Leaves link 0 in an active session whose path depends on how it was set up, then discards the
// frames sent and the output, so a row sees only what its own frame causes.
void Establish(TestStation& t, Session session) {
    switch (session) {
        case Session::Direct:
            return t.Connect("Q1AB");
        case Session::CalledThroughTwo:
            // Both H bits are set, as on a frame that has passed both digipeaters; the session
            // then answers through DIGI2,DIGI1.
            t.Receive(FromRemote(Kind::Sabm, {"DIGI1*", "DIGI2*"}));
            break;
        case Session::CallingThroughOne:
            // Our SABM goes out through RELAY-3; the UA coming back with RELAY-3's H bit set
            // completes the connect.
            ConnectToRemote(t.s.links, t.s.link(0), "Q1AB", {"RELAY-3"});
            t.Receive(
                Via(Ax25("N0CALL", "Q1AB", Marking::Response, kUA | kPollFinal), {"RELAY-3*"}));
            break;
    }
    t.Sent();
    t.out.Clear();
}

using enum Session;
using enum Kind;

// Every row keeps the callsigns and changes only the path: left out, shortened, reordered, given
// another SSID or a different digipeater.
const PathRow kPathRows[] = {
    {"called_through_two_hears_text_through_them",
     CalledThroughTwo,
     Text,
     {"DIGI1*", "DIGI2*"},
     true},
    {"called_through_two_ignores_text_heard_direct", CalledThroughTwo, Text, {}, false},
    {"called_through_two_ignores_text_through_one_of_them",
     CalledThroughTwo,
     Text,
     {"DIGI1*"},
     false},
    {"called_through_two_ignores_them_in_the_other_order",
     CalledThroughTwo,
     Text,
     {"DIGI2*", "DIGI1*"},
     false},
    {"called_through_two_ignores_another_ssid_of_one",
     CalledThroughTwo,
     Text,
     {"DIGI1*", "DIGI2-1*"},
     false},
    {"called_through_two_ignores_a_poll_heard_direct", CalledThroughTwo, PollRR, {}, false},
    {"called_through_two_ignores_a_disc_heard_direct", CalledThroughTwo, Disc, {}, false},
    {"called_through_two_ignores_a_sabm_heard_direct", CalledThroughTwo, Sabm, {}, false},
    {"called_through_two_takes_a_disc_through_them",
     CalledThroughTwo,
     Disc,
     {"DIGI1*", "DIGI2*"},
     true},
    {"calling_through_one_answers_a_poll_through_it",
     CallingThroughOne,
     PollRR,
     {"RELAY-3*"},
     true},
    {"calling_through_one_ignores_text_heard_direct", CallingThroughOne, Text, {}, false},
    {"calling_through_one_ignores_text_through_another",
     CallingThroughOne,
     Text,
     {"RELAY-4*"},
     false},
    {"direct_hears_text_direct", Direct, Text, {}, true},
    {"direct_ignores_text_through_a_digipeater", Direct, Text, {"DIGI1*"}, false},
    {"direct_ignores_a_disc_through_a_digipeater", Direct, Disc, {"DIGI1*"}, false},
};

class SessionPath : public testing::TestWithParam<PathRow> {};

// Whether anything is sent stands for whether the frame acted. An ignored frame must leave the
// session up, RecvSeq at 0 (its I-frame not taken) and the converse output empty.
TEST_P(SessionPath, OnlyFramesAlongThePathAct) {
    const PathRow& row = GetParam();
    TestStation t;
    Establish(t, row.session);
    ASSERT_TRUE(t.s.link(0).SessionActive);
    t.Receive(FromRemote(row.kind, row.path));
    EXPECT_EQ(t.Sent().empty(), !row.acted);
    // Text is listed on the monitor exactly once either way, and reaches the received output, with
    // CR turned into CR LF, only when it acted.
    if (row.kind == Text) {
        EXPECT_EQ(t.out.Of("monitor").size(), 1u) << "monitored either way";
        EXPECT_EQ(t.out.All("received"), row.acted ? "hello\r\n" : "");
    }
    if (!row.acted) {
        EXPECT_TRUE(t.s.link(0).SessionActive);
        EXPECT_EQ(t.s.link(0).RecvSeq, 0);
        EXPECT_EQ(t.out.All("converse"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SessionPath, testing::ValuesIn(kPathRows),
                         RowName<testing::TestParamInfo<PathRow>>);

}  // namespace
