// KISS framing: frames cut out of the receive buffer (shown by their monitor
// lines: A and B are UI frames with the texts "A" and "B"), escaping both ways,
// the transport check, and the bound on a partial frame.
#include "link/kiss_framing.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "link/service_tick.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

// The AX.25 bytes of a UI frame from Q1AB to CQ carrying `text`, in hex.
std::string Ui(const std::string& text) {
    return ToHex(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0, text));
}

// Hex with {A} and {B} standing for the two UI frames.
Bytes Stream(std::string text) {
    for (const auto& [token, frame] : {std::pair{"{A}", Ui("A")}, {"{B}", Ui("B")}}) {
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
            text.replace(at, 3, frame);
    }
    return Hex(text);
}

struct CutCase {
    const char* name;
    std::vector<const char*> chunks;  // appended one by one, a pass after each
    std::vector<std::string> texts;   // UI texts handed on, in order
    int remaining;                    // KissRxCount after the last pass (a closing
                                      // FEND stays as the next frame's opening)
};

class KissCut : public testing::TestWithParam<CutCase> {};

TEST_P(KissCut, HandsOnFramesAndKeepsThePartialOne) {
    TestStation t;
    for (const char* chunk : GetParam().chunks) {
        AppendKissBytes(t.s.links, Stream(chunk));
        RunKissPass(t.s.links);
    }
    std::vector<std::string> texts;
    for (const auto& line : t.out.Of("monitor")) texts.push_back(line.substr(line.find("] ") + 2));
    EXPECT_EQ(texts, GetParam().texts);
    EXPECT_EQ(t.s.links.kiss.KissRxCount, GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KissCut,
    testing::Values(
        CutCase{"empty_buffer", {""}, {}, 0},
        CutCase{"bytes_without_fend_are_discarded", {"41 42 43"}, {}, 0},
        CutCase{"one_frame", {"C0 00 {A} C0"}, {"A"}, 1},
        CutCase{"two_frames_each_with_own_fends", {"C0 00 {A} C0 C0 00 {B} C0"}, {"A", "B"}, 1},
        CutCase{"two_fends_in_a_row", {"C0 C0"}, {}, 1},
        CutCase{"shared_fend_opens_the_next_frame", {"C0 00 {A} C0 00 {B} C0"}, {"A", "B"}, 1},
        CutCase{"closing_fend_opens_a_frame_of_the_next_read",
                {"C0 00 {A} C0", "00 {B} C0"},
                {"A", "B"},
                1},
        CutCase{"runs_of_fends_stay_harmless",
                {"C0 C0 C0 00 {A} C0 C0 C0 00 {B} C0 C0"},
                {"A", "B"},
                1},
        CutCase{"partial_frame_moves_to_the_front", {"58 59 C0 00 41"}, {}, 3},
        CutCase{"frame_split_over_two_reads", {"58 59 C0 00 {A}", "C0"}, {"A"}, 1},
        CutCase{"frame_trickling_in_byte_by_byte", {"C0", "00", "{A}", "C0", "00"}, {"A"}, 2},
        CutCase{"port_1_data_frame_is_passed_on", {"C0 10 {A} C0"}, {"A"}, 1},
        CutCase{"non_data_command_is_dropped", {"C0 06 {A} C0 C0 00 {B} C0"}, {"B"}, 1},
        CutCase{"command_byte_only_is_dropped", {"C0 00 C0"}, {}, 1},
        // 0xC0 is a data frame on port 12, its command byte escaped; 0xDB is not data.
        CutCase{"escaped_data_command_is_passed_on", {"C0 DB DC {A} C0"}, {"A"}, 1},
        CutCase{"escaped_other_command_is_dropped", {"C0 DB DD {A} C0 C0 00 {B} C0"}, {"B"}, 1},
        CutCase{"escaped_command_byte_only_is_dropped", {"C0 DB DC C0"}, {}, 1}),
    [](const auto& info) { return info.param.name; });

// The frame handed on after unescaping: its AX.25 part as the monitor shows it.
struct EscapeCase {
    const char* name;
    const char* escapedInfo;
    std::string info;
};

class KissUnescape : public testing::TestWithParam<EscapeCase> {};

TEST_P(KissUnescape, RestoresTheDataBytes) {
    TestStation t;
    const std::string head = ToHex(Ax25("CQ", "Q1AB", Marking::Command, 0x03)) + " F0 ";
    AppendKissBytes(t.s.links, Hex("C0 00 " + head + GetParam().escapedInfo + " C0"));
    RunKissPass(t.s.links);
    EXPECT_EQ(t.out.Of("monitor"), std::vector<std::string>{"Q1AB > CQ [UI] " + GetParam().info});
}

INSTANTIATE_TEST_SUITE_P(Cases, KissUnescape,
                         testing::Values(EscapeCase{"tfend_and_tfesc", "41 DB DC 42 DB DD 43",
                                                    "A\xC0"
                                                    "B\xDB"
                                                    "C"},
                                         EscapeCase{"other_escaped_byte_is_kept", "41 DB 44", "AD"},
                                         EscapeCase{"trailing_fesc_is_dropped", "41 DB", "A"}),
                         [](const auto& info) { return info.param.name; });

TEST(KissSend, EscapesAndFramesForTheReadyCarrier) {
    TestStation t;
    SendKissAx25(t.s.links, Hex("C0 DB 41"));
    ASSERT_EQ(t.carrier.written.size(), 1u);
    EXPECT_EQ(ToHex(t.carrier.written[0]), "C0 00 DB DC DB DD 41 C0");
}

TEST(KissSend, WritesNothingWithoutAReadyCarrier) {
    struct Row {
        const char* name;
        Transport transport;
        bool tcp, serial;
    };
    for (const Row row :
         {Row{"", Transport::None, true, true}, Row{"TCP", Transport::Tcp, false, true},
          Row{"SERIAL", Transport::Serial, true, false}}) {
        TestStation t;
        t.s.links.transport = row.transport;
        t.carrier.tcp = row.tcp;
        t.carrier.serial = row.serial;
        SendKissAx25(t.s.links, Hex("41"));
        EXPECT_TRUE(t.carrier.written.empty()) << "transport '" << row.name << "'";
    }
    TestStation serial;
    serial.s.links.transport = Transport::Serial;
    serial.carrier.serial = true;
    SendKissAx25(serial.s.links, Hex("41"));
    EXPECT_EQ(serial.carrier.written.size(), 1u);
}

TEST(KissSend, DropsAFrameTooLongForTheWorkArray) {
    TestStation t;
    SendKissAx25(t.s.links, Bytes(4094, 0x41));
    SendKissAx25(t.s.links, Bytes(2048, 0xC0));  // 4096 bytes once escaped
    ASSERT_EQ(t.carrier.written.size(), 1u);
    EXPECT_EQ(t.carrier.written[0].size(), 4097u);
}

TEST(KissBuffer, GrowsInSteps) {
    TestStation t;
    Bytes frames;
    while (frames.size() < 9000) {
        const Bytes one =
            Kiss(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0, std::string(80, 'x')));
        frames.insert(frames.end(), one.begin(), one.end());
    }
    frames.resize(9000);
    AppendKissBytes(t.s.links, frames);
    EXPECT_EQ(t.s.links.kiss.KissRxBuffer.size(), 12289u);
    EXPECT_EQ(t.s.links.kiss.KissRxCount, 9000);
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), t.s.links.kiss.KissRxBuffer.begin()));
}

// An opened frame that never closes must not hold memory: past the bound it is
// given up, and the buffer picks up again at the next FEND.
TEST(KissBuffer, GivesUpAnOverlongPartialFrameAndResynchronises) {
    TestStation t;
    AppendKissBytes(t.s.links, Stream("C0 00 {A} C0 00"));
    for (int i = 0; i < 64 * 1024; ++i) AppendKissBytes(t.s.links, {0x41});
    EXPECT_LE(t.s.links.kiss.KissRxCount, kMaxKissFrameBytes + 64);
    AppendKissBytes(t.s.links, Stream("C0 00 {B} C0"));
    RunKissPass(t.s.links);
    std::vector<std::string> texts;
    for (const auto& line : t.out.Of("monitor")) texts.push_back(line.substr(line.find("] ") + 2));
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.s.links.kiss.KissRxCount, 1);
}

TEST(KissBuffer, KeepsTheLongestFrameWithinTheBound) {
    TestStation t;
    const std::string text(kMaxKissFrameBytes - 17, 'x');  // command byte + 16 + text
    AppendKissBytes(t.s.links, Kiss(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0, text)));
    RunKissPass(t.s.links);
    EXPECT_EQ(t.out.Of("monitor").size(), 1u);
}

TEST(KissBuffer, BytesWithoutAnyFendCannotGrowIt) {
    TestStation t;
    for (int i = 0; i < 100000; ++i) AppendKissBytes(t.s.links, {0x41});
    EXPECT_LE(t.s.links.kiss.KissRxCount, kMaxKissFrameBytes + 1);
    Station fresh;  // not even initialised
    AppendKissBytes(fresh.links, Bytes(100000, 0x41));
    EXPECT_EQ(fresh.links.kiss.KissRxCount, 0);
}

// Complete frames that no pass takes are held only up to the bound; frames
// arriving beyond it are dropped whole, never cut, and once a pass has run the
// buffer takes frames again. A run of bare FENDs cannot grow it either.
TEST(KissBuffer, HoldsCompleteFramesOnlyUpToItsBound) {
    TestStation t;
    const auto frame = [](int i) {
        return Kiss(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0,
                         std::to_string(i) + std::string(1000, 'x')));
    };
    const int offered = 2 * kMaxKissHeldBytes / static_cast<int>(frame(0).size());
    for (int i = 0; i < offered; ++i) AppendKissBytes(t.s.links, frame(i));
    for (int i = 0; i < 10000; ++i) AppendKissBytes(t.s.links, {FEND});
    EXPECT_LE(t.s.links.kiss.KissRxCount, kMaxKissHeldBytes);
    EXPECT_LE(t.s.links.kiss.KissRxBuffer.size(),
              static_cast<std::size_t>(kMaxKissHeldBytes) + 4096);
    AppendKissBytes(t.s.links, Stream("C0 00 {A} C0"));  // no room: dropped
    RunKissPass(t.s.links);
    AppendKissBytes(t.s.links, Stream("C0 00 {B} C0"));
    RunKissPass(t.s.links);
    const auto lines = t.out.Of("monitor");
    ASSERT_GT(lines.size(), 2u);
    EXPECT_LT(lines.size(), static_cast<std::size_t>(offered));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i], "Q1AB > CQ [UI] " + std::to_string(i) + std::string(1000, 'x'));
    EXPECT_EQ(lines.back(), "Q1AB > CQ [UI] B");
}

// An output that fails on the first frame it is shown.
class FailingOutput : public RecordingOutput {
  public:
    int failures = 1;
    void AppendMonitorLine(const std::string& t) override {
        if (failures-- > 0) throw std::runtime_error("pane gone");
        RecordingOutput::AppendMonitorLine(t);
    }
};

TEST(KissPass, AFrameWhoseHandlingFailsIsConsumedAndTheFlagCleared) {
    FailingOutput out;
    Station s(Platform{&out});
    InitKissBuffer(s.links);
    AppendKissBytes(s.links, Stream("C0 00 {A} C0 C0 00 {B} C0"));
    EXPECT_TRUE(RunKissPass(s.links));
    EXPECT_FALSE(s.links.Processing);
    RunKissPass(s.links);
    EXPECT_EQ(out.Of("monitor"), std::vector<std::string>{"Q1AB > CQ [UI] B"});
}

// Reading the machine's local time costs a conversion: the frames of one pass
// arrived together and share one reading, and the next pass reads it anew.
TEST(KissPass, FramesOfOnePassShareOneReadingOfTheClock) {
    TestStation t;
    t.Connect();
    Bytes burst;
    for (int n = 0; n < 8; ++n) {
        const Bytes frames[] = {Kiss(Ax25("CQ", "Q2CD", Marking::Command, kUI, 0xF0, "beacon")),
                                Kiss(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, n), 0xF0,
                                          "line " + std::to_string(n)))};
        for (const Bytes& f : frames) burst.insert(burst.end(), f.begin(), f.end());
    }
    t.clock.reads = 0;
    AppendKissBytes(t.s.links, burst);
    RunKissPass(t.s.links);
    EXPECT_EQ(t.out.Of("monitor").size(), 16u);
    EXPECT_LE(t.clock.reads, 2);  // the time of day and the date, once each

    t.clock.date.minute = 59;
    t.Receive(Ax25("CQ", "Q3EF", Marking::Command, kUI, 0xF0, "later"));
    EXPECT_EQ(t.s.heard.list.Stations().front().lastHeard.minute, 59);
}

TEST(KissPass, SkippedWhileAnotherPassRuns) {
    TestStation t;
    AppendKissBytes(t.s.links, Stream("C0 00 {A} C0"));
    t.s.links.Processing = true;
    EXPECT_FALSE(RunKissPass(t.s.links));
    EXPECT_TRUE(t.out.Of("monitor").empty());
    EXPECT_TRUE(t.s.links.Processing);
}

}  // namespace
