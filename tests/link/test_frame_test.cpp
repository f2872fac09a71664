// TEST frames: built and read byte for byte, answered when they ask us (the
// same field back, F = P, along the path reversed), listed on the monitor
// both ways, and a response to us reported upward, never answered.
#include "link/test_frame.h"

#include <gtest/gtest.h>

#include "link/frame_dispatcher.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

// Builds a TEST frame whose information follows the control byte directly, with no PID byte; 0x10
// sets the P/F bit, and Via adds the path only when one is given.
Bytes TestOf(const std::string& dest, const std::string& src, Marking marking, bool pf,
             const std::string& info, const std::vector<std::string>& path = {}) {
    Bytes frame = Ax25(dest, src, marking, static_cast<std::uint8_t>(kTEST | (pf ? 0x10 : 0)));
    frame.insert(frame.end(), info.begin(), info.end());
    return path.empty() ? frame : Via(frame, path);
}

// One command with P and "hi", and one response through DIGI1 with an empty field, are compared
// byte for byte; the first is then parsed back.
TEST(TestFrame, BuiltAndParsedByteExact) {
    const Bytes info{'h', 'i'};
    const Bytes built =
        BuildTestFrame(BuildAddress("Q1AB", "N0CALL", {}), Marking::Command, true, info);
    EXPECT_EQ(ToHex(built), "A2 62 82 84 40 40 E0 9C 60 86 82 98 98 61 F3 68 69");
    EXPECT_EQ(ToHex(BuildTestFrame(BuildAddress("Q1AB", "N0CALL", {"DIGI1"}), Marking::Response,
                                   false, {})),
              "A2 62 82 84 40 40 60 9C 60 86 82 98 98 E0 88 92 8E 92 62 40 61 E3");
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(built, f));
    EXPECT_TRUE(IsTestFrame(f));
    EXPECT_TRUE(f.command);
    EXPECT_TRUE(f.pollFinal);
    EXPECT_EQ(TestInformation(f, built), info);
    // A UI frame carrying information must not count as a TEST frame.
    ASSERT_TRUE(ParseAx25Frame(Ax25("Q1AB", "N0CALL", Marking::Command, kUI, 0xF0, "x"), f));
    EXPECT_FALSE(IsTestFrame(f));
}

// sent holds the frames expected on the air in hex, and monitor holds the expected monitor lines,
// in order.
struct AnswerCase {
    const char* name;
    Bytes frame;
    std::vector<std::string> sent;
    std::vector<std::string> monitor;
};

class TestAnswer : public testing::TestWithParam<AnswerCase> {};

// The station is N0CALL-1, so a command to N0CALL-2 shows that only an exact callsign and SSID
// match counts as ours. Frames go straight to the dispatcher.
TEST_P(TestAnswer, AnswersWhatAsksUsAndListsEveryTest) {
    const auto& c = GetParam();
    TestStation t("N0CALL-1");
    ProcessAx25Frame(t.s.links, c.frame);
    EXPECT_EQ(t.Sent(), c.sent);
    EXPECT_EQ(t.out.Of("monitor"), c.monitor);
}

// The reply swaps the callsigns, copies the field, sets F equal to the P it received, and goes
// back along the path reversed with its H bits clear. A copy heard before D2 has repeated it is
// only listed, and a response is listed as "TEST answer" and never answered.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestAnswer,
    testing::Values(
        AnswerCase{"command_with_p_gets_the_field_back_with_f",
                   TestOf("N0CALL-1", "Q1AB", Marking::Command, true, "abc"),
                   {ToHex(TestOf("Q1AB", "N0CALL-1", Marking::Response, true, "abc"))},
                   {"Q1AB > N0CALL-1 [TEST] abc"}},
        AnswerCase{"command_without_p_gets_f_clear",
                   TestOf("N0CALL-1", "Q1AB", Marking::Command, false, "abc"),
                   {ToHex(TestOf("Q1AB", "N0CALL-1", Marking::Response, false, "abc"))},
                   {"Q1AB > N0CALL-1 [TEST] abc"}},
        AnswerCase{"empty_field_is_answered_empty",
                   TestOf("N0CALL-1", "Q1AB", Marking::Command, true, ""),
                   {ToHex(TestOf("Q1AB", "N0CALL-1", Marking::Response, true, ""))},
                   {"Q1AB > N0CALL-1 [TEST] "}},
        AnswerCase{"answer_goes_back_along_the_path_reversed",
                   TestOf("N0CALL-1", "Q1AB", Marking::Command, true, "p", {"D1*", "D2*"}),
                   {ToHex(TestOf("Q1AB", "N0CALL-1", Marking::Response, true, "p", {"D2", "D1"}))},
                   {"Q1AB > N0CALL-1 via D1*,D2* [TEST] p"}},
        AnswerCase{"copy_before_its_last_digipeater_is_only_listed",
                   TestOf("N0CALL-1", "Q1AB", Marking::Command, true, "p", {"D1*", "D2"}),
                   {},
                   {"Q1AB > N0CALL-1 via D1*,D2 [TEST] p"}},
        AnswerCase{"command_to_another_ssid_is_not_ours",
                   TestOf("N0CALL-2", "Q1AB", Marking::Command, true, "abc"),
                   {},
                   {"Q1AB > N0CALL-2 [TEST] abc"}},
        AnswerCase{"response_is_never_answered",
                   TestOf("N0CALL-1", "Q1AB", Marking::Response, true, "abc"),
                   {},
                   {"Q1AB > N0CALL-1 [TEST answer] abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
