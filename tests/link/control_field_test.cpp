// Control fields of both moduli byte for byte, built and read back, and a
// received frame parsed modulo 128: where its PID and information then lie.
#include "link/control_field.h"

#include <gtest/gtest.h>

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/hex.h"

namespace {

constexpr Modulo k8 = Modulo::Eight;
constexpr Modulo k128 = Modulo::OneTwentyEight;

struct FieldCase {
    const char* name;
    Modulo modulo;
    FrameClass kind;
    std::uint8_t type;  // S frames: kRR, kRNR, kREJ or kSREJ
    int ns, nr;
    bool pf;
    const char* field;
};

class FieldCases : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldCases, BuiltByteExactAndReadBack) {
    const auto& c = GetParam();
    const Bytes built = c.kind == FrameClass::I ? IControlField(c.modulo, c.ns, c.nr, c.pf)
                                                : SControlField(c.modulo, c.type, c.nr, c.pf);
    // Modulo 8 example: the i_mod8 row puts N(R) 5 in the top three bits and N(S) 3 shifted left
    // one, 0xA0 | 0x06, giving A6.
    EXPECT_EQ(ToHex(built), c.field);
    ControlField f;
    ASSERT_TRUE(ParseControlField(built, c.modulo, f));
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.length, built.size());
    // S frames carry no N(S), so the parser reports 0 for them.
    EXPECT_EQ(f.ns, c.kind == FrameClass::I ? c.ns : 0);
    EXPECT_EQ(f.nr, c.nr);
    EXPECT_EQ(f.pollFinal, c.pf);
}

// Modulo 128 example: in i_mod128_poll, N(S) 100 shifted left one fills the first byte, 200 or C8,
// and N(R) 27 shifted left with P in bit 0 fills the second, 55 or 37.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCases,
    testing::Values(FieldCase{"i_mod8", k8, FrameClass::I, 0, 3, 5, false, "A6"},
                    FieldCase{"rr_mod8_poll", k8, FrameClass::S, kRR, 0, 5, true, "B1"},
                    FieldCase{"srej_mod8_final", k8, FrameClass::S, kSREJ, 0, 2, true, "5D"},
                    FieldCase{"i_mod128_zero", k128, FrameClass::I, 0, 0, 0, false, "00 00"},
                    FieldCase{"i_mod128_poll", k128, FrameClass::I, 0, 100, 27, true, "C8 37"},
                    FieldCase{"i_mod128_highest", k128, FrameClass::I, 0, 127, 127, true, "FE FF"},
                    FieldCase{"rr_mod128_poll", k128, FrameClass::S, kRR, 0, 64, true, "01 81"},
                    FieldCase{"rnr_mod128", k128, FrameClass::S, kRNR, 0, 1, false, "05 02"},
                    FieldCase{"rej_mod128", k128, FrameClass::S, kREJ, 0, 127, false, "09 FE"},
                    FieldCase{"srej_mod128_final", k128, FrameClass::S, kSREJ, 0, 5, true,
                              "0D 0B"}),
    [](const auto& info) { return info.param.name; });

TEST(ControlField, SequenceNumbersWrapAtTheModulus) {
    // 9 and 10 reduce modulo 8 to 1 and 2, so both calls must give the same byte.
    EXPECT_EQ(ToHex(IControlField(k8, 9, 10, false)), ToHex(IControlField(k8, 1, 2, false)));
    // Negative numbers wrap too: N(S) 130 becomes 2, shown as 04, and N(R) -1 becomes 127, shown
    // as FE with P clear.
    EXPECT_EQ(ToHex(IControlField(k128, 130, -1, false)), "04 FE");
}

// U frames keep a one-byte control field even at modulo 128, so a lone byte must parse and P/F
// comes from its own bit.
TEST(ControlField, UFramesKeepOneByteModulo128) {
    ControlField f;
    for (const std::uint8_t u :
         {kSABME, std::uint8_t(kSABME | kPollFinal), kUA, kDM, kXID, kFRMR}) {
        ASSERT_TRUE(ParseControlField(Bytes{u}, k128, f)) << int(u);
        EXPECT_EQ(f.kind, FrameClass::U);
        EXPECT_EQ(f.length, 1u);
        EXPECT_EQ(f.pollFinal, (u & kPollFinal) != 0);
    }
}

TEST(ControlField, Modulo128NeedsBothBytesOfIAndS) {
    ControlField f;
    EXPECT_FALSE(ParseControlField(Bytes{0x01}, k128, f));
    EXPECT_FALSE(ParseControlField(Bytes{0x00}, k128, f));
    // An empty field fails under either modulus, while a single byte is enough modulo 8.
    EXPECT_FALSE(ParseControlField(Bytes{}, k8, f));
    EXPECT_TRUE(ParseControlField(Bytes{0x01}, k8, f));
}

TEST(ParseAx25Frame, Modulo128MovesThePidAndInformation) {
    // Two seven-byte addresses put the control field at 14. This 0xC8 and the 0x37 appended next
    // make the same control field as the i_mod128_poll row.
    Bytes frame = Ax25("N0CALL", "Q1AB", Marking::Command, 0xC8);
    frame.insert(frame.end(), {0x37, kPidNoLayer3, 'h', 'i'});
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(frame, f, k128));
    EXPECT_EQ(f.kind, FrameClass::I);
    EXPECT_EQ(f.ns, 100);
    EXPECT_EQ(f.nr, 27);
    EXPECT_TRUE(f.pollFinal);
    EXPECT_EQ(f.controlAt, 14u);
    EXPECT_EQ(f.controlLength, 2u);
    EXPECT_EQ(f.Pid(frame), kPidNoLayer3);
    EXPECT_EQ(ToText(frame, f.InfoAt()), "hi");

    // The same bytes read modulo 8, as every caller without a modulus does.
    ASSERT_TRUE(ParseAx25Frame(frame, f));
    // Read modulo 8, 0xC8 alone is the control byte, with N(S) = (0xC8 >> 1) & 7 = 4, and 0x37 is
    // taken for the PID.
    EXPECT_EQ(f.controlLength, 1u);
    EXPECT_EQ(f.ns, 4);
    EXPECT_EQ(f.Pid(frame), 0x37);
}

TEST(ParseAx25Frame, Modulo128RefusesAnSFrameCutAfterItsFirstByte) {
    const Bytes cut = Ax25("N0CALL", "Q1AB", Marking::Response, kRR);
    Ax25Frame f;
    // The RR byte alone is a whole modulo-8 frame but only half of a modulo-128 control field.
    EXPECT_FALSE(ParseAx25Frame(cut, f, k128));
    EXPECT_TRUE(ParseAx25Frame(cut, f));
    Bytes whole = cut;
    // 0x0B completes it: N(R) = 0x0B >> 1 = 5, with P/F in bit 0. Nothing follows the control
    // field, so there is no information.
    whole.push_back(0x0B);
    ASSERT_TRUE(ParseAx25Frame(whole, f, k128));
    EXPECT_EQ(f.nr, 5);
    EXPECT_FALSE(f.HasInformation(whole));
    EXPECT_EQ(f.AfterControl(), whole.size());
}

}  // namespace
