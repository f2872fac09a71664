// The AX.25 codec: callsign fields byte for byte, the two markings, control
// bytes of the frames this station builds, and the classes of received frames.
#include "link/ax25_codec.h"

#include <gtest/gtest.h>

#include "support/ax25_frames.h"
#include "support/hex.h"

namespace {

struct EncodeCase {
    const char* name;
    const char* text;
    int offset;
    const char* field;  // the 7 bytes written
    Marking marking;
    std::uint8_t marked;  // the SSID byte after marking
};

class EncodeCallsignCases : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeCallsignCases, WritesTheField) {
    const auto& c = GetParam();
    Bytes frame(14);
    EncodeCallsign(c.text, frame, c.offset);
    EXPECT_EQ(ToHex(Bytes(frame.begin() + c.offset, frame.begin() + c.offset + 7)), c.field);
    MarkAddress(frame, c.marking);
    EXPECT_EQ(frame[c.offset + 6], c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeCallsignCases,
    testing::Values(EncodeCase{"lower_case_with_ssid", "q1ab-7", 0, "A2 62 82 84 40 40 6E",
                               Marking::Command, 0xEE},
                    EncodeCase{"padded_source", "  N0CALL  ", 7, "9C 60 86 82 98 98 60",
                               Marking::Command, 0x61},
                    EncodeCase{"long_callsign_cut_to_six", "ABCDEFGH-3", 0, "82 84 86 88 8A 8C 66",
                               Marking::Response, 0x66},
                    EncodeCase{"ssid_taken_modulo_16", "Q1ABC-18", 7, "A2 62 82 84 86 40 64",
                               Marking::Response, 0xE5}),
    [](const auto& info) { return info.param.name; });

TEST(DecodeCallsign, SkipsSpacesAndAppendsTheSsid) {
    EXPECT_EQ(DecodeCallsign(Hex("A2 62 82 84 40 40 6E"), 0), "Q1AB-7");
    EXPECT_EQ(DecodeCallsign(Hex("A2 62 82 84 40 40 E0"), 0), "Q1AB");
    EXPECT_EQ(DecodeCallsign(Hex("A2 40 82 84 40 40 60"), 0), "QAB");  // inner space left out
    EXPECT_EQ(DecodeCallsign(Bytes(10), 7), "UNKNOWN");
    EXPECT_EQ(DecodeCallsign(Bytes(7), 0), std::string(6, '\0'));
}

TEST(Marking, ChangesOnlyTheCAndExtensionBits) {
    Bytes frame = Hex("00 00 00 00 00 00 7F 00 00 00 00 00 00 7E");
    MarkAddress(frame, Marking::Command);
    EXPECT_EQ(frame[6], 0xFE);
    EXPECT_EQ(frame[13], 0x7F);
    MarkAddress(frame, Marking::Response);
    EXPECT_EQ(frame[6], 0x7E);
    EXPECT_EQ(frame[13], 0xFF);
}

TEST(BuildAnswer, SwapsAddressesAndCopiesPollIntoFinal) {
    const Bytes sabmP = Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F);
    const Bytes sabm = Ax25("N0CALL", "Q1AB", Marking::Command, 0x2F);
    EXPECT_EQ(ToHex(BuildAnswer(sabmP, kUA)),
              ToHex(Ax25("Q1AB", "N0CALL", Marking::Response, 0x73)));
    EXPECT_EQ(BuildAnswer(sabm, kUA)[14], 0x63);
    EXPECT_EQ(BuildAnswer(sabmP, kDM)[14], 0x1F);
}

TEST(ControlBytes, AsComposed) {
    EXPECT_EQ(SControl(kRR, 5, true), 0xB1);
    EXPECT_EQ(IControl(5, 3), 0xA6);
}

struct ParseCase {
    const char* name;
    std::uint8_t control;
    FrameClass kind;
    int ns, nr;
    bool pf;
};

class ParseCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCases, ClassifiesTheControlByte) {
    const auto& c = GetParam();
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(Ax25("N0CALL", "Q1AB-7", Marking::Command, c.control), f));
    EXPECT_EQ(f.destination, "N0CALL");
    EXPECT_EQ(f.source, "Q1AB-7");
    EXPECT_TRUE(f.command);
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.nr, c.nr);
    EXPECT_EQ(f.pollFinal, c.pf);
    if (c.kind == FrameClass::I) EXPECT_EQ(f.ns, c.ns);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseCases,
                         testing::Values(ParseCase{"i_frame_ns0", 0x10, FrameClass::I, 0, 0, true},
                                         ParseCase{"i_frame_ns1", 0x12, FrameClass::I, 1, 0, true},
                                         ParseCase{"i_frame_nr5_ns3", 0xA6, FrameClass::I, 3, 5,
                                                   false},
                                         ParseCase{"rr_nr5_poll", 0xB1, FrameClass::S, 0, 5, true},
                                         ParseCase{"rej_nr2", 0x49, FrameClass::S, 0, 2, false},
                                         ParseCase{"ui_with_poll", 0x13, FrameClass::U, 0, 0, true},
                                         ParseCase{"sabm", 0x3F, FrameClass::U, 0, 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST(ParseAx25Frame, RefusesShortFramesAndFindsControlAfterDigipeaters) {
    Ax25Frame f;
    EXPECT_FALSE(ParseAx25Frame(Bytes(14), f));
    Bytes viaDigi = Via(Ax25("N0CALL", "Q1AB", Marking::Command, 0x03), {"WIDE1-1"});
    ASSERT_TRUE(ParseAx25Frame(viaDigi, f));
    EXPECT_EQ(f.controlAt, 21u);
    EXPECT_EQ(f.control, 0x03);
    viaDigi.resize(21);
    EXPECT_FALSE(ParseAx25Frame(viaDigi, f));
    const Bytes nineDigipeaters =
        Via(Ax25("N0CALL", "Q1AB", Marking::Command, 0x03), std::vector<std::string>(9, "DIGI1"));
    EXPECT_FALSE(ParseAx25Frame(nineDigipeaters, f));  // no address field ends within ten
}

// Only the copy the last digipeater sends counts; H bits are set in path order.
struct RepeatCase {
    const char* name;
    std::vector<std::string> path;
    bool awaits;
};

class RepeatCases : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCases, ReadsTheHBits) {
    const auto& c = GetParam();
    Ax25Frame f;
    ASSERT_TRUE(ParseAx25Frame(Via(Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F), c.path), f));
    EXPECT_EQ(f.AwaitsDigipeater(), c.awaits);
    ASSERT_EQ(f.digipeaters.size(), c.path.size());
    for (std::size_t k = 0; k < c.path.size(); ++k) {
        const auto& d = f.digipeaters[k];
        EXPECT_EQ(d.callsign + (d.repeated ? "*" : ""), c.path[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatCases,
    testing::Values(RepeatCase{"direct", {}, false},
                    RepeatCase{"heard_before_the_digipeater", {"DIGI1"}, true},
                    RepeatCase{"repeated_by_the_only_digipeater", {"DIGI1*"}, false},
                    RepeatCase{"repeated_by_the_first_of_two", {"DIGI1*", "DIGI2-3"}, true},
                    RepeatCase{"repeated_by_both", {"DIGI1*", "DIGI2-3*"}, false},
                    RepeatCase{"eight_all_repeated",
                               {"D1*", "D2*", "D3*", "D4*", "D5*", "D6*", "D7*", "D8*"},
                               false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
