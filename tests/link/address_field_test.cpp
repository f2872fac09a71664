// Address fields with digipeater paths, byte for byte: built for our call,
// reversed to answer a call, and the paths that cannot go on the air.
#include "link/address_field.h"

#include <gtest/gtest.h>

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/hex.h"

namespace {

// Q1AB A2 62 82 84 40 40, N0CALL 9C 60 86 82 98 98, DIGI1 88 92 8E 92 62 40,
// DIGI2 88 92 8E 92 64 40; SSID bytes 0x60 + SSID x 2, C/H bit 0x80, extension 0x01.
struct BuildCase {
    const char* name;
    std::vector<std::string> path;
    Marking marking;
    std::uint8_t control;
    const char* frame;
};

class BuildCases : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildCases, CarriesThePathInOrderWithHBitsClear) {
    const auto& c = GetParam();
    EXPECT_EQ(ToHex(BuildFrame(BuildAddress("Q1AB", "N0CALL", c.path), c.marking, c.control)),
              c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildCases,
    testing::Values(BuildCase{"direct_sabm",
                              {},
                              Marking::Command,
                              0x3F,
                              "A2 62 82 84 40 40 E0 9C 60 86 82 98 98 61 3F"},
                    BuildCase{"sabm_through_two",
                              {"DIGI1", "digi2-3"},
                              Marking::Command,
                              0x3F,
                              "A2 62 82 84 40 40 E0 9C 60 86 82 98 98 60 "
                              "88 92 8E 92 62 40 60 88 92 8E 92 64 40 67 3F"},
                    BuildCase{"rr_response_through_one",
                              {"DIGI1"},
                              Marking::Response,
                              0x21,
                              "A2 62 82 84 40 40 60 9C 60 86 82 98 98 E0 88 92 8E 92 62 40 61 21"}),
    [](const auto& info) { return info.param.name; });

struct AnswerCase {
    const char* name;
    const char* received;  // a SABM to N0CALL from Q1AB
    const char* answer;    // our UA
};

class AnswerCases : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerCases, ReversesThePathAndClearsTheHBits) {
    const auto& c = GetParam();
    EXPECT_EQ(ToHex(BuildAnswer(Hex(c.received), kUA)), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerCases,
    testing::Values(AnswerCase{"direct", "9C 60 86 82 98 98 E0 A2 62 82 84 40 40 61 3F",
                               "A2 62 82 84 40 40 60 9C 60 86 82 98 98 E1 73"},
                    AnswerCase{"through_two_both_repeated",
                               "9C 60 86 82 98 98 E0 A2 62 82 84 40 40 60 "
                               "88 92 8E 92 62 40 E0 88 92 8E 92 64 40 E7 3F",
                               "A2 62 82 84 40 40 60 9C 60 86 82 98 98 E0 "
                               "88 92 8E 92 64 40 66 88 92 8E 92 62 40 61 73"},
                    AnswerCase{
                        "through_one_without_poll",
                        "9C 60 86 82 98 98 E0 A2 62 82 84 40 40 60 88 92 8E 92 62 40 E1 2F",
                        "A2 62 82 84 40 40 60 9C 60 86 82 98 98 E0 88 92 8E 92 62 40 61 63"}),
    [](const auto& info) { return info.param.name; });

TEST(AnswerAddress, OfEightDigipeatersIsTheWholeFieldReversed) {
    const std::vector<std::string> path{"D1*", "D2*", "D3*", "D4*", "D5*", "D6*", "D7*", "D8*"};
    const AddressField back =
        AnswerAddress(Via(Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F), path));
    const AddressField expected =
        BuildAddress("Q1AB", "N0CALL", {"D8", "D7", "D6", "D5", "D4", "D3", "D2", "D1"});
    EXPECT_EQ(ToHex(BuildFrame(back, Marking::Response, kUA)),
              ToHex(BuildFrame(expected, Marking::Response, kUA)));
}

struct PathCase {
    const char* name;
    std::vector<std::string> path;
    PathFault::Kind fault;
    const char* callsign;
};

class PathCases : public testing::TestWithParam<PathCase> {};

TEST_P(PathCases, RefusesWhatCannotGoOnTheAir) {
    const auto& c = GetParam();
    const PathFault fault = CheckDigipeaterPath(c.path);
    EXPECT_EQ(fault.kind, c.fault);
    EXPECT_EQ(fault.callsign, c.callsign);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathCases,
    testing::Values(PathCase{"eight_with_ssids",
                             {"D1", "d2-15", "RELAY", "WIDE1-1", "Q1ABCD", "X", "9", "N0CALL-0"},
                             PathFault::None,
                             ""},
                    PathCase{"nine", std::vector<std::string>(9, "DIGI1"), PathFault::TooMany, ""},
                    PathCase{
                        "seven_letters", {"DIGI1", "RELAYXY"}, PathFault::BadCallsign, "RELAYXY"},
                    PathCase{"ssid_16", {"DIGI1-16"}, PathFault::BadCallsign, "DIGI1-16"},
                    PathCase{"dash_without_ssid", {"DIGI1-"}, PathFault::BadCallsign, "DIGI1-"},
                    PathCase{"ssid_not_a_number", {"DIGI1-A"}, PathFault::BadCallsign, "DIGI1-A"},
                    PathCase{"sign", {"DI/GI"}, PathFault::BadCallsign, "DI/GI"},
                    PathCase{"beyond_ascii", {"D\xC4GI"}, PathFault::BadCallsign, "D\xC4GI"},
                    PathCase{"no_callsign_before_ssid", {"-1"}, PathFault::BadCallsign, "-1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
