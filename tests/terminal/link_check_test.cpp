// The link check typed as "PING <callsign> [V path]" or "PING <entry>": the TEST command it
// sends, the round trip its answer gives, "no answer" after T1 (longer by a
// path's hops), and answers that are not to our question ignored.
#include "terminal/link_check.h"

#include <gtest/gtest.h>

#include "link/test_frame.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"
#include "terminal/converse_input.h"
#include "terminal/heard_list.h"

namespace {

// Checks PING typed in the converse pane: the TEST frame it sends or the message saying why not,
// the round-trip report when the matching response arrives, and the no-answer report when the wait
// runs out. Also checks how a heard station's path turns into PING words. TestOf builds a TEST
// frame with the 0x10 bit set in its control and the given information, adding a digipeater path
// only when one is given.
Bytes TestOf(const std::string& dest, const std::string& src, Marking marking,
             const std::string& info, const std::vector<std::string>& path = {}) {
    Bytes frame = Ax25(dest, src, marking, kTEST | 0x10);
    frame.insert(frame.end(), info.begin(), info.end());
    return path.empty() ? frame : Via(frame, path);
}

struct PingCase {
    const char* name;
    std::string typed;
    Transport transport;
    std::vector<std::string> sent;
    std::string shown;
};

class PingCommand : public testing::TestWithParam<PingCase> {};

TEST_P(PingCommand, SendsATestCommandOrSaysWhyNot) {
    const auto& c = GetParam();
    TestStation t;
    // Every case has this one address book entry, bbs, whose path holds a single digipeater.
    t.s.addressBook.Put({.name = "bbs", .callsign = "Q1BBS", .path = {"DIGI1"}});
    t.s.links.transport = c.transport;
    ConverseEnter(t.s, 0, c.typed);
    EXPECT_EQ(t.Sent(), c.sent);
    // Every case ends with the prompt; only the missing-carrier message lacks the leading CR LF.
    EXPECT_EQ(t.out.All("converse"), c.shown + "\r\ncmd:");
}

// Each sent TEST carries information 1 and comes from N0CALL, the TestStation's callsign. An
// address book entry supplies both the callsign and the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, PingCommand,
    testing::Values(
        PingCase{"callsign",
                 "cmd:ping q1ab",
                 Transport::Tcp,
                 {ToHex(TestOf("Q1AB", "N0CALL", Marking::Command, "1"))},
                 "\r\n*** Ping Q1AB...\r\n"},
        PingCase{"path",
                 "cmd:PING Q1AB V DIGI1,DIGI2",
                 Transport::Tcp,
                 {ToHex(TestOf("Q1AB", "N0CALL", Marking::Command, "1", {"DIGI1", "DIGI2"}))},
                 "\r\n*** Ping Q1AB via DIGI1,DIGI2...\r\n"},
        PingCase{"address_book_entry",
                 "cmd:PING bbs",
                 Transport::Tcp,
                 {ToHex(TestOf("Q1BBS", "N0CALL", Marking::Command, "1", {"DIGI1"}))},
                 "\r\n*** Ping Q1BBS via DIGI1...\r\n"},
        PingCase{"no_callsign", "cmd:PING", Transport::Tcp, {}, "\r\n*** Type PING <callsign>\r\n"},
        PingCase{"bad_callsign",
                 "cmd:PING Q1AB-16",
                 Transport::Tcp,
                 {},
                 "\r\n*** Invalid callsign Q1AB-16: the SSID after - must be 0 to 15\r\n"},
        PingCase{"no_carrier",
                 "cmd:PING Q1AB",
                 Transport::None,
                 {},
                 "*** Open TCP or Serial first\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class PingAnswer : public testing::Test {
  protected:
    // Sends the ping, then clears what was sent and shown, so each test sees only the answer or
    // its absence.
    void SetUp() override {
        ConverseEnter(t.s, 0, "cmd:PING Q1AB");
        t.Sent();
        t.out.Clear();
    }
    TestStation t;
};

TEST_F(PingAnswer, TheAnswerGivesTheRoundTrip) {
    // 0.8 s of fake time pass before the response, which is then reported as a round trip of 0.80
    // s.
    t.RunFor(0.8);
    t.Receive(TestOf("N0CALL", "Q1AB", Marking::Response, "1"));
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Ping Q1AB: answer in 0.80 s\r\n\r\ncmd:");
    t.out.Clear();
    t.RunFor(10);
    EXPECT_EQ(t.out.All("converse"), "");  // answered checks do not expire
}

TEST_F(PingAnswer, NoAnswerAfterT1AndOthersAnswersIgnored) {
    t.Receive(TestOf("N0CALL", "Q1AB", Marking::Response, "2"));  // another question's
    t.Receive(TestOf("N0CALL", "Q2CD", Marking::Response, "1"));  // another station
    // Nothing shows at 3.9 s and the no-answer report comes at 4.0 s, so the wait without a path
    // is 4 s here; the two responses that did not match did not end it.
    t.RunFor(3.9);
    EXPECT_EQ(t.out.All("converse"), "");
    t.RunFor(0.1);
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Ping Q1AB: no answer\r\n\r\ncmd:");
}

TEST(PingHeardStation, GoesBackAlongTheDigipeatersThatRepeated) {
    const struct {
        const char* path;
        const char* words;
    } cases[] = {
        {"", "Q1AB"},
        {"D1*", "Q1AB V D1"},
        {"D1*,D2*", "Q1AB V D2,D1"},
        {"D1*,D2", "Q1AB V D1"},
        {"WIDE1-1*,D2-3*,D3", "Q1AB V D2-3,WIDE1-1"},
    };
    // Only digipeaters marked * as having repeated are kept, in reverse order; an unrepeated one
    // after them is dropped, so D1*,D2 gives V D1.
    for (const auto& c : cases)
        EXPECT_EQ(PingWordsFor({.callsign = "Q1AB", .path = c.path}), c.words) << c.path;
}

TEST(PingPath, EachHopLengthensTheWait) {
    TestStation t;
    ConverseEnter(t.s, 0, "cmd:PING Q1AB V DIGI1");
    t.out.Clear();
    // With one digipeater the report comes at 12.0 s instead of the 4 s seen without a path.
    t.RunFor(11.9);
    EXPECT_EQ(t.out.All("converse"), "");
    t.RunFor(0.1);
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Ping Q1AB: no answer\r\n\r\ncmd:");
}

}  // namespace
