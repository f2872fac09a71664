// S frames in both moduli and the SREJ: built byte for byte as a response, and
// the list of frames a received SREJ asks for, multiple and spans included.
#include "link/supervisory_frame.h"

#include <gtest/gtest.h>

#include "support/ax25_frames.h"
#include "support/hex.h"

namespace {

// Short names for the two moduli used in the tables below.
constexpr Modulo k8 = Modulo::Eight;
constexpr Modulo k128 = Modulo::OneTwentyEight;

// Q1AB from N0CALL with no digipeaters; ToRemote builds the same addressing, so only the bytes
// from the control field on decide a comparison.
const AddressField kToRemote = BuildAddress("Q1AB", "N0CALL", {});

// Our frame to Q1AB: the address marked, then the given bytes from the control field on.
Bytes ToRemote(Marking marking, const Bytes& fromControl) {
    // Ax25 takes one control byte with the marking, so the first byte goes there and the rest (a
    // second control byte in modulo 128, or SREJ list bytes) is appended after it.
    Bytes frame = Ax25("Q1AB", "N0CALL", marking, fromControl[0]);
    frame.insert(frame.end(), fromControl.begin() + 1, fromControl.end());
    return frame;
}

// A modulo-128 command with P set and a modulo-8 response with F clear, each compared byte for
// byte.
TEST(SupervisoryFrame, BuiltInBothModuli) {
    EXPECT_EQ(ToHex(BuildSupervisoryFrame(kToRemote, Marking::Command, k128, kRR, 64, true)),
              ToHex(ToRemote(Marking::Command, Hex("01 81"))));
    EXPECT_EQ(ToHex(BuildSupervisoryFrame(kToRemote, Marking::Response, k8, kREJ, 2, false)),
              ToHex(ToRemote(Marking::Response, Hex("49"))));
}

// requested is the list of N(R) values in the order they are asked for; fromControl is the
// expected bytes from the control field on, in hex.
struct SrejCase {
    const char* name;
    Modulo modulo;
    std::vector<int> requested;
    bool final;
    const char* fromControl;
};

class SrejCases : public testing::TestWithParam<SrejCase> {};

// Round trip: the built SREJ must match the expected bytes, parse back as a response of class S
// carrying the SREJ code with the given P/F bit, and yield the same requested list.
TEST_P(SrejCases, BuiltAsAResponseAndReadBack) {
    const auto& c = GetParam();
    const Bytes frame = BuildSREJ(kToRemote, c.modulo, c.requested, c.final);
    EXPECT_EQ(ToHex(frame), ToHex(ToRemote(Marking::Response, Hex(c.fromControl))));
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(frame, f, c.modulo));
    EXPECT_FALSE(f.command);
    EXPECT_EQ(f.kind, FrameClass::S);
    EXPECT_EQ(f.control & 0x0F, kSREJ);
    EXPECT_EQ(f.pollFinal, c.final);
    EXPECT_EQ(SelectiveRejectList(frame, f, c.modulo), c.requested);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SrejCases,
    testing::Values(SrejCase{"mod8_one", k8, {2}, false, "4D"},
                    SrejCase{"mod8_final", k8, {7}, true, "FD"},
                    SrejCase{"mod8_multiple", k8, {2, 4, 5}, false, "4D 80 A0"},
                    SrejCase{"mod128_one", k128, {5}, true, "0D 0B"},
                    SrejCase{"mod128_multiple", k128, {5, 9, 127}, false, "0D 0A 12 FE"}),
    [](const auto& info) { return info.param.name; });

// A span that crosses the wrap is listed in order from its first number to its last, giving 126,
// 127, 0, 1 rather than a sorted list.
TEST(SelectiveRejectList, Modulo128SpansRunFromFirstToLastAcrossTheWrap) {
    const Bytes frame = ToRemote(Marking::Response, Hex("0D 0A 15 19 FD 03 20"));
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(frame, f, k128));
    EXPECT_EQ(SelectiveRejectList(frame, f, k128),
              (std::vector<int>{5, 10, 11, 12, 126, 127, 0, 1, 16}));
}

// A span byte with nothing after it to close the span adds only its own frame to the list.
TEST(SelectiveRejectList, ALoneSpanByteAsksForItsOwnFrame) {
    const Bytes frame = ToRemote(Marking::Response, Hex("0D 0A 15 20"));
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(frame, f, k128));
    EXPECT_EQ(SelectiveRejectList(frame, f, k128), (std::vector<int>{5, 10, 16}));
}

}  // namespace
