// XID information fields: the standard's example frame built and read byte for
// byte, other parameter sets round trip, unknown parameters skipped, and
// malformed fields refused without reading past their end.
#include "link/xid.h"

#include <gtest/gtest.h>

#include "support/ax25_frames.h"
#include "support/hex.h"

namespace {

// The AX.25 2.2 standard's example XID (its Figure 4.6), with the Classes of
// Procedures written as peers send it: half duplex, REJ and SREJ offered,
// modulo 128, 1024 bits, window 2, 4096 ms, 3 retries.
constexpr const char* kStandardExample =
    "82 80 00 17 02 02 21 00 03 03 86 A8 02 06 02 04 00 08 01 02 09 02 10 00 0A 01 03";

// The parameters that kStandardExample encodes; 1024 bits is held as 128 in iFieldLengthRx, so the
// field length is kept in bytes.
XidParameters StandardExample() {
    return {.duplex = Duplex::Half,
            .functions = XidOptionalFunctions{.rej = true, .srej = true, .modulo128 = true},
            .iFieldLengthRx = 128,
            .windowSizeRx = 2,
            .ackTimerMs = 4096,
            .retries = 3};
}

// A refused parse fails the test but still returns p, so the caller's comparison also runs and
// shows what was read.
XidParameters Parsed(const Bytes& info) {
    XidParameters p;
    EXPECT_TRUE(ParseXidInformation(info, p)) << ToHex(info);
    return p;
}

// The same hex is checked both ways: built from the parameters and parsed back to them.
TEST(Xid, TheStandardsExampleBuiltAndReadByteExact) {
    EXPECT_EQ(ToHex(BuildXidInformation(StandardExample())), kStandardExample);
    EXPECT_EQ(Parsed(Hex(kStandardExample)), StandardExample());
}

// Two bytes of the encoded field are replaced by the form printed in the standard; the parse must
// still give the same parameters, half duplex included.
TEST(Xid, TheExampleAsPrintedInTheStandardReadsAsHalfDuplex) {
    Bytes printed = Hex(kStandardExample);
    printed[6] = 0x00;
    printed[7] = 0x20;
    EXPECT_EQ(Parsed(printed), StandardExample());
}

// The frame is built as a command with the poll bit, so its control is the XID control with P set,
// 0xBF, and the parse is done in modulo 128.
TEST(Xid, AFrameCarriesTheFieldAfterItsControlByte) {
    const Bytes frame = BuildXidFrame(BuildAddress("Q1AB", "N0CALL", {}), Marking::Command, true,
                                      StandardExample());
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(frame, f, Modulo::OneTwentyEight));
    EXPECT_TRUE(f.command);
    EXPECT_EQ(f.control, 0xBF);
    // AfterControl is the offset just past the control byte; the bytes from there to the end must
    // be exactly the information field, with nothing in between.
    EXPECT_EQ(ToHex(Bytes(frame.begin() + f.AfterControl(), frame.end())), kStandardExample);
}

// One set of parameters and the exact hex it must build to.
struct RoundTripCase {
    const char* name;
    XidParameters parameters;
    const char* info;
};

class RoundTripCases : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripCases, BuiltAndReadBack) {
    const auto& c = GetParam();
    const Bytes info = BuildXidInformation(c.parameters);
    EXPECT_EQ(ToHex(info), c.info);
    // Reading the built bytes back must give the same parameters, so any field the builder writes
    // the parser must also read.
    EXPECT_EQ(Parsed(info), c.parameters);
}

// Default parameters build only the four-byte header; the last row uses values too large for the
// widths of the smaller ones, so their encoded values take more bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTripCases,
    testing::Values(RoundTripCase{"nothing_sent", {}, "82 80 00 00"},
                    RoundTripCase{
                        "response_full_duplex_multi_srej_modulo_8",
                        {.duplex = Duplex::Full,
                         .functions = XidOptionalFunctions{.multiSrej = true, .modulo8 = true}},
                        "82 80 00 09 02 02 41 00 03 03 80 A4 22"},
                    RoundTripCase{"command_menu_field_2048_window_32",
                                  {.functions = XidOptionalFunctions{.rej = true,
                                                                     .srej = true,
                                                                     .multiSrej = true,
                                                                     .modulo128 = true},
                                   .iFieldLengthRx = 2048,
                                   .windowSizeRx = 32},
                                  "82 80 00 0C 03 03 86 A8 22 06 02 40 00 08 01 20"},
                    RoundTripCase{"values_that_need_more_bytes",
                                  {.iFieldLengthRx = 8192, .ackTimerMs = 70000, .retries = 300},
                                  "82 80 00 0E 06 03 01 00 00 09 03 01 11 70 0A 02 01 2C"}),
    [](const auto& info) { return info.param.name; });

TEST(Xid, UnknownParametersAndLaterGroupsAreSkipped) {
    // PI 7 (window size Tx) and PI 0x20 before the window; a user data group after.
    const Bytes info = Hex("82 80 00 0C 07 01 04 20 04 01 02 03 04 08 01 05 F0 02 41 42");
    // Only the window survives: parameters the parser does not use are stepped over by their
    // length, and the trailing group is not read.
    EXPECT_EQ(Parsed(info), (XidParameters{.windowSizeRx = 5}));
}

// An empty field is accepted and leaves every parameter at its default, unlike a header of three
// bytes, which is refused.
TEST(Xid, AnEmptyFieldSendsNothing) { EXPECT_EQ(Parsed({}), XidParameters{}); }

// Values out of range are dropped as if not sent while the parse still succeeds; in the first
// field only the retry count is kept.
TEST(Xid, ValuesOutOfRangeReadAsNotSent) {
    EXPECT_EQ(Parsed(Hex("82 80 00 0D 08 01 00 06 01 07 0A 01 02 09 02 00 00")),
              (XidParameters{.retries = 2}));
    EXPECT_EQ(Parsed(Hex("82 80 00 03 08 01 80")), XidParameters{});
}

struct MalformedCase {
    const char* name;
    const char* info;
};

class MalformedCases : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedCases, Refused) {
    // Copied to a field of its own size, so that ASan sees any read past it.
    const Bytes info = Hex(GetParam().info);
    // p starts with a non-default window; only the false result is checked, not what p holds
    // afterwards.
    XidParameters p{.windowSizeRx = 7};
    EXPECT_FALSE(ParseXidInformation(info, p));
}

// Each row breaks a single rule of the field's layout, either in the header or in a parameter's
// identifier, length or value.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedCases,
    testing::Values(MalformedCase{"wrong_format_indicator", "81 80 00 00"},
                    MalformedCase{"wrong_group_identifier", "82 F0 00 00"},
                    MalformedCase{"header_cut_short", "82 80 00"},
                    MalformedCase{"group_longer_than_the_field", "82 80 00 05 08 01 02"},
                    MalformedCase{"group_length_over_256", "82 80 01 03 08 01 02"},
                    MalformedCase{"identifier_without_length", "82 80 00 04 08 01 02 0A"},
                    MalformedCase{"value_past_the_group", "82 80 00 03 06 02 04 00"},
                    MalformedCase{"value_past_the_field", "82 80 00 02 20 05"},
                    MalformedCase{"known_parameter_empty", "82 80 00 02 08 00"},
                    MalformedCase{"number_of_five_bytes", "82 80 00 07 09 05 00 00 00 10 00"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
