// AX.25 2.2 links behind the version setting: SABME answered or refused, our
// SABME call and its fall back to SABM, modulo-128 frames byte for byte, and
// two of our stations conversing in modulo 128 over a lossy channel, with SREJ
// and with fields longer than 256.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/received_text.h"
#include "link/selective_reject.h"
#include "link/supervisory_frame.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/numbered_text.h"
#include "support/plain_station.h"
#include "support/random_bytes.h"
#include "support/sim_channel.h"
#include "support/temp_folder.h"
#include "support/test_station.h"
#include "yapp/yapp_sender.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;
constexpr std::uint8_t kSabmeP = kSABME | kPollFinal, kSabmP = kSABM | kPollFinal;
constexpr std::uint8_t kUaF = kUA | kPollFinal, kDmF = kDM | kPollFinal;

std::string Hx(const Bytes& b) { return ToHex(b); }

// A modulo-128 frame between Q1AB and us, with information when there is any.
Bytes Extended(Marking marking, const Bytes& control, const std::string& info = {},
               bool toUs = false) {
    const AddressField address =
        toUs ? BuildAddress("N0CALL", "Q1AB", {}) : BuildAddress("Q1AB", "N0CALL", {});
    Bytes frame = BuildFrame(address, marking, control);
    if (info.empty()) return frame;
    frame.push_back(kPidNoLayer3);
    frame.insert(frame.end(), info.begin(), info.end());
    return frame;
}

struct CalledCase {
    const char* name;
    Ax25Version version;
    std::uint8_t call;  // SABM or SABME with P
    std::uint8_t answer;
    Modulo modulo;  // of the link that comes up
};

class CalledWith : public testing::TestWithParam<CalledCase> {};

// 2.0 only refuses a SABME exactly as before; 2.2 takes it for a modulo-128 link.
TEST_P(CalledWith, VersionDecidesTheAnswerAndTheModulo) {
    const auto& c = GetParam();
    TestStation t;
    t.s.links.parameters.version = c.version;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, c.call));
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{Hx(Ax25("Q1AB", "N0CALL", Rsp, c.answer))}));
    EXPECT_EQ(t.s.link(0).SessionActive, c.answer == kUaF);
    if (c.answer == kUaF) EXPECT_EQ(t.s.link(0).modulo, c.modulo);
    EXPECT_EQ(t.out.All("converse"), c.answer == kUaF ? "\r\n*** Connected to Q1AB\r\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CalledWith,
                         testing::Values(CalledCase{"sabme_to_2_0", Ax25Version::V20Only, kSabmeP,
                                                    kDmF, Modulo::Eight},
                                         CalledCase{"sabme_when_called", Ax25Version::V22WhenCalled,
                                                    kSabmeP, kUaF, Modulo::OneTwentyEight},
                                         CalledCase{"sabme_first", Ax25Version::V22First, kSabmeP,
                                                    kUaF, Modulo::OneTwentyEight},
                                         CalledCase{"sabm_when_called", Ax25Version::V22WhenCalled,
                                                    kSabmP, kUaF, Modulo::Eight}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CallCase {
    const char* name;
    Ax25Version version;
    std::vector<Bytes> answers;  // to our call, one after another
    std::vector<std::string> sent;
    Modulo modulo;
};

class OurCall : public testing::TestWithParam<CallCase> {};

// A refusal of our SABME turns the call into a SABM call at once, without a
// word to the operator; the session that follows runs in modulo 8.
TEST_P(OurCall, ReachesASessionInTheModuloTheRemoteTakes) {
    const auto& c = GetParam();
    TestStation t;
    t.s.links.parameters.version = c.version;
    ConnectToRemote(t.s.links, t.s.link(0), "Q1AB", {});
    std::vector<std::string> sent = t.Sent();
    for (const Bytes& answer : c.answers) {
        t.Receive(answer);
        for (const auto& hex : t.Sent()) sent.push_back(hex);
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_TRUE(t.s.link(0).SessionActive);
    EXPECT_EQ(t.s.link(0).modulo, c.modulo);
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Connected to Q1AB\r\n");
}

const Bytes kUa = Ax25("N0CALL", "Q1AB", Rsp, kUaF);
// "2.2 first" follows the UA with its XID, offering k 1 and 200-byte fields.
std::string OurXid(Modulo modulo) {
    return Hx(Ax25("Q1AB", "N0CALL", Cmd, kXID | kPollFinal)) +
           (modulo == Modulo::Eight ? " 82 80 00 17 02 02 21 00 03 03 82 A4 02"
                                    : " 82 80 00 17 02 02 21 00 03 03 86 A8 02") +
           " 06 02 06 40 08 01 01 09 02 0F A0 0A 01 0A";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OurCall,
    testing::Values(
        CallCase{"default_calls_with_sabm",
                 Ax25Version::V20Only,
                 {kUa},
                 {Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmP))},
                 Modulo::Eight},
        CallCase{"when_called_calls_with_sabm",
                 Ax25Version::V22WhenCalled,
                 {kUa},
                 {Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmP))},
                 Modulo::Eight},
        CallCase{"ua_to_sabme",
                 Ax25Version::V22First,
                 {kUa},
                 {Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmeP)), OurXid(Modulo::OneTwentyEight)},
                 Modulo::OneTwentyEight},
        CallCase{
            "dm_to_sabme",
            Ax25Version::V22First,
            {Ax25("N0CALL", "Q1AB", Rsp, kDmF), kUa},
            {Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmeP)), Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmP)),
             OurXid(Modulo::Eight)},
            Modulo::Eight},
        CallCase{
            "frmr_to_sabme",
            Ax25Version::V22First,
            {Hex(Hx(Ax25("N0CALL", "Q1AB", Rsp, kFRMR | kPollFinal)) + " 6F 00 01"), kUa},
            {Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmeP)), Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmP)),
             OurXid(Modulo::Eight)},
            Modulo::Eight}),
    [](const auto& info) { return std::string(info.param.name); });

// Two SABMEs unanswered, 3 s apart, then SABM; SABM keeps its own retries.
TEST(OurCall, SilenceToTwoSabmesTurnsToSabm) {
    TestStation t;
    t.s.links.parameters.version = Ax25Version::V22First;
    const double start = t.Time();
    ConnectToRemote(t.s.links, t.s.link(0), "Q1AB", {});
    const std::string sabme = Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmeP));
    const std::string sabm = Hx(Ax25("Q1AB", "N0CALL", Cmd, kSabmP));
    t.RunFor(3 * (3 + kSabmRetries) + 0.5);
    std::vector<std::string> kinds;
    for (const auto& f : t.log)
        kinds.push_back(f.hex == sabme ? "SABME" : f.hex == sabm ? "SABM" : f.hex);
    std::vector<std::string> want{"SABME", "SABM"};  // the first SABME went before the log
    want.insert(want.end(), kSabmRetries, "SABM");
    EXPECT_EQ(kinds, want);
    EXPECT_NEAR(t.log[1].at - start, 6.0, 0.15);
    EXPECT_NE(t.out.All("converse").find("*** No response from Q1AB"), std::string::npos);
}

// Two-byte control fields both ways: an I-frame with P taken and answered with
// RR F, then ours under N(S) 0 carrying N(R) 1.
TEST(ExtendedLink, IAndSFramesCarryTwoByteControlFields) {
    TestStation t;
    t.s.links.parameters.version = Ax25Version::V22WhenCalled;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSabmeP));
    t.Sent();
    t.Receive(Extended(Cmd, IControlField(Modulo::OneTwentyEight, 0, 0, true), "hi", true));
    EXPECT_EQ(t.out.All("received"), "hi");
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{Hx(Extended(Rsp, Hex("01 03")))}));
    SendIFrame(t.s.links, t.s.link(0), "yes");
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{Hx(Extended(Cmd, Hex("00 02"), "yes"))}));
    EXPECT_EQ(t.s.link(0).SendSeq, 1);
}

Bytes ExtendedI(int ns, int nr, const std::string& info, bool poll = false) {
    return Extended(Cmd, IControlField(Modulo::OneTwentyEight, ns, nr, poll), info, true);
}

// Frames beyond a gap are kept: one SREJ per frame missing, again for all of
// them only when an RR poll shows our request lost; the gap filled, everything
// goes up in order.
TEST(ExtendedLink, AGapIsAskedForWithSrejAndFilledInOrder) {
    TestStation t;
    t.s.links.parameters.version = Ax25Version::V22WhenCalled;
    t.s.links.parameters.window = 32;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSabmeP));
    t.Sent();
    t.Receive(ExtendedI(0, 0, "a"));
    t.Receive(ExtendedI(2, 0, "c"));
    t.Receive(ExtendedI(3, 0, "d"));
    t.Receive(ExtendedI(5, 0, "f"));
    const AddressField back = BuildAddress("Q1AB", "N0CALL", {});
    const std::vector<int> one{1}, four{4}, both{1, 4};
    EXPECT_EQ(t.Sent(),
              (std::vector<std::string>{Hx(BuildSREJ(back, Modulo::OneTwentyEight, one, false)),
                                        Hx(BuildSREJ(back, Modulo::OneTwentyEight, four, false))}));
    t.Receive(Extended(Cmd, SControlField(Modulo::OneTwentyEight, kRR, 0, true), {}, true));
    EXPECT_EQ(t.Sent(),
              (std::vector<std::string>{Hx(BuildSREJ(back, Modulo::OneTwentyEight, both, true))}));
    EXPECT_EQ(t.out.All("received"), "a");
    t.Receive(ExtendedI(4, 0, "e"));
    t.Receive(ExtendedI(1, 0, "b"));
    EXPECT_EQ(t.out.All("received"), "abcdef");
    EXPECT_EQ(t.s.link(0).RecvSeq, 6);
    EXPECT_TRUE(t.s.link(0).HeldOutOfSequence.empty());
}

struct SegmentCase {
    const char* name;
    std::vector<std::string> frames;  // each I-frame's PID and information, in hex
    std::vector<std::string> shown;   // the received text, piece by piece
};

class SegmentedData : public testing::TestWithParam<SegmentCase> {};

// Segments as Dire Wolf sends data beyond its PACLEN on a 2.2 link: taken in
// sequence and acknowledged each, shown as one text once the last is in.
TEST_P(SegmentedData, GoesUpWholeOnceTheLastSegmentIsIn) {
    TestStation t;
    t.s.links.parameters.version = Ax25Version::V22WhenCalled;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSabmeP));
    t.Sent();
    const auto& frames = GetParam().frames;
    for (std::size_t ns = 0; ns < frames.size(); ++ns) {
        Bytes frame =
            BuildFrame(BuildAddress("N0CALL", "Q1AB", {}), Cmd,
                       IControlField(Modulo::OneTwentyEight, static_cast<int>(ns), 0, false));
        const Bytes pidAndInfo = Hex(frames[ns]);
        frame.insert(frame.end(), pidAndInfo.begin(), pidAndInfo.end());
        t.Receive(frame);
    }
    EXPECT_EQ(t.out.Of("received"), GetParam().shown);
    EXPECT_EQ(t.s.link(0).RecvSeq, static_cast<int>(frames.size()));
    EXPECT_EQ(t.Sent().size(), frames.size()) << "every frame acknowledged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentedData,
    testing::Values(
        SegmentCase{"three_segments_make_one_text",
                    {"08 82 F0 61 62 63", "08 01 64 65 66", "08 00 67 0D"},
                    {"abcdefg\r\n"}},
        SegmentCase{"a_lone_first_segment_is_whole", {"08 80 F0 E9 74 E9"}, {"\xE9t\xE9"}},
        SegmentCase{
            "a_segment_out_of_count_drops_the_data", {"08 82 F0 61", "08 00 62", "F0 7A"}, {"z"}},
        SegmentCase{
            "a_plain_frame_ends_the_gathering", {"08 81 F0 61", "F0 7A", "08 00 62"}, {"z"}},
        SegmentCase{
            "a_first_segment_starts_afresh", {"08 81 F0 61", "08 81 F0 62", "08 00 63"}, {"bc"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A SREJ sends again only the frames it names; with F it also acknowledges
// those before its N(R).
TEST(ExtendedLink, ASrejResendsOnlyTheFramesItNames) {
    TestStation t;
    t.s.links.parameters.version = Ax25Version::V22WhenCalled;
    t.s.links.parameters.window = 32;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSabmeP));
    for (const char* text : {"a", "b", "c", "d", "e"}) SendIFrame(t.s.links, t.s.link(0), text);
    t.Sent();
    const AddressField us = BuildAddress("N0CALL", "Q1AB", {});
    const std::vector<int> asked{1, 3};
    t.Receive(BuildSREJ(us, Modulo::OneTwentyEight, asked, false));
    EXPECT_EQ(t.Sent(),
              (std::vector<std::string>{
                  Hx(Extended(Cmd, IControlField(Modulo::OneTwentyEight, 1, 0, false), "b")),
                  Hx(Extended(Cmd, IControlField(Modulo::OneTwentyEight, 3, 0, false), "d"))}));
    EXPECT_EQ(t.s.link(0).Unacknowledged.size(), 5u);
    const std::vector<int> last{3};
    t.Receive(BuildSREJ(us, Modulo::OneTwentyEight, last, true));
    EXPECT_EQ(t.s.link(0).Unacknowledged.size(), 2u);
}

// A 2.2 call reaches a 2.0 station: our own at the default through its DM,
// a plain one that ignores SABME through the silence; each then converses.
TEST(OurCall, A20StationIsReachedAndConversesInModulo8) {
    SimChannel ours;
    ours.a.s.links.parameters.version = Ax25Version::V22First;
    ASSERT_TRUE(ours.Connect(ours.a, ours.b, 5));
    EXPECT_EQ(ours.a.s.link(0).modulo, Modulo::Eight);
    SimChannel::Type(ours.a, "over to you");
    EXPECT_TRUE(ours.RunUntil([&] { return ours.b.out.All("received") == "over to you"; }, 10));

    SimChannel plain;
    PlainStation peer("Q1AB", "N0CALL", 1);
    plain.Replace(plain.b, peer);
    plain.a.s.links.parameters.version = Ax25Version::V22First;
    std::string heard;
    peer.onInfo = [&](const Bytes& info) { heard += ToText(info); };
    ASSERT_TRUE(plain.Call(plain.a, "Q1AB", 12));
    EXPECT_EQ(plain.a.s.link(0).modulo, Modulo::Eight);
    SimChannel::Type(plain.a, "hello");
    EXPECT_TRUE(plain.RunUntil([&] { return heard == "hello"; }, 10));
}

// I-frames of the connection that reach a station and those it held already,
// delivered or kept beyond a gap: sent again without need.
struct Arrivals {
    int frames = 0;
    int alreadyHeld = 0;
};

void CountArrivals(SimChannel& ch, Arrivals& count) {
    ch.beforeArrival = [&count](const TestStation& to, const Bytes& ax25) {
        const Link& c = to.s.link(0);
        Ax25Frame f;
        if (!c.SessionActive || !ParseAx25Frame(ax25, f, c.modulo) || f.kind != FrameClass::I)
            return;
        ++count.frames;
        if (!IsAheadOfReceived(c, f.ns) || c.HeldOutOfSequence.contains(f.ns)) ++count.alreadyHeld;
    };
}

class ExtendedWindow : public testing::TestWithParam<int> {};

// Past 128 frames each way at one frame in five lost: everything once and in
// order, and with SREJ hardly a frame sent again that the remote held.
TEST_P(ExtendedWindow, TextBothWaysArrivesOnceInOrder) {
    SimChannel ch("N0CALL", "Q1AB", {.delaySeconds = 0.05, .seed = 11});
    for (TestStation* t : {&ch.a, &ch.b}) t->s.links.parameters.window = GetParam();
    ch.a.s.links.parameters.version = Ax25Version::V22First;
    ch.b.s.links.parameters.version = Ax25Version::V22WhenCalled;
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    ASSERT_EQ(ch.a.s.link(0).modulo, Modulo::OneTwentyEight);
    ASSERT_EQ(ch.b.s.link(0).modulo, Modulo::OneTwentyEight);
    ch.SetLossRate(0.2);
    Arrivals arrivals;
    CountArrivals(ch, arrivals);
    const std::string fromA = Numbered("A", 30000), fromB = Numbered("B", 30000);
    const std::string shownAtB = ReceivedTextLineEnds(fromA),
                      shownAtA = ReceivedTextLineEnds(fromB);
    for (std::size_t at = 0; at < fromA.size(); at += 1000) {
        SimChannel::Type(ch.a, fromA.substr(at, 1000));
        SimChannel::Type(ch.b, fromB.substr(at, 1000));
    }
    const bool done = ch.RunUntil(
        [&] {
            return ch.b.out.All("received").size() >= shownAtB.size() &&
                   ch.a.out.All("received").size() >= shownAtA.size();
        },
        7200);
    ASSERT_TRUE(done) << "after " << ch.Elapsed() << " s";
    ch.Run(30);
    EXPECT_TRUE(ch.b.out.All("received") == shownAtB) << "A to B differs";
    EXPECT_TRUE(ch.a.out.All("received") == shownAtA) << "B to A differs";
    const int carried = 2 * 30000 / 200;  // I-frames of the text, both ways
    EXPECT_LE(arrivals.alreadyHeld * 50, carried)
        << arrivals.alreadyHeld << " of " << arrivals.frames << " I-frames held already, after "
        << ch.Elapsed() << " s";
}

INSTANTIATE_TEST_SUITE_P(K, ExtendedWindow, testing::Values(1, 7, 32),
                         [](const auto& info) { return "k" + std::to_string(info.param); });

}  // namespace

struct FieldCase {
    const char* name;
    Ax25Version called;  // the version of the station called
    std::size_t field;   // the text field the link keeps
};

class LongFields : public testing::TestWithParam<FieldCase> {};

// Fields of 1024 for text and 512 for YAPP on a 2.2 link, where a frame carries
// two YAPP blocks; the same settings on a link that came up with SABM send 256.
TEST_P(LongFields, CarryTextAndAFileOnA22LinkOnly) {
    const auto& row = GetParam();
    TempFolder temp;
    SimChannel ch("N0CALL", "Q1AB", {.baud = 9600, .stepSeconds = 0.01, .folder = temp.path()});
    for (TestStation* t : {&ch.a, &ch.b}) {
        auto& p = t->s.links.parameters;
        p.window = 4;
        p.textField = 1024;
        p.yappField = 512;
    }
    ch.a.s.links.parameters.version = Ax25Version::V22First;
    ch.b.s.links.parameters.version = row.called;
    ASSERT_TRUE(ch.Connect(ch.a, ch.b));
    std::size_t longest = 0;
    ch.beforeArrival = [&](const TestStation&, const Bytes& ax25) {
        Ax25Frame f;
        if (ParseAx25Frame(ax25, f, ch.a.s.link(0).modulo) && f.kind == FrameClass::I)
            longest = std::max(longest, ax25.size() - f.InfoAt());
    };
    const std::string text(3000, 't');
    SimChannel::Type(ch.a, text);
    ASSERT_TRUE(ch.RunUntil([&] { return ch.b.out.All("received") == text; }, 60));
    EXPECT_EQ(ch.b.out.Of("received").front().size(), row.field);
    EXPECT_EQ(longest, row.field);

    longest = 0;
    const std::string content = RandomBytes(6000, 3);
    temp.Write("FILE.BIN", content);
    YappStartSend(ch.a.s, 0, (temp.path() / "FILE.BIN").string());
    ASSERT_TRUE(ch.RunUntil(
        [&] { return ch.a.s.yapp(0).YappMode == 0 && ch.b.s.yapp(0).YappMode == 0; }, 600));
    std::ifstream in(ch.b.s.ProgramFolder() / "Received" / "FILE.BIN", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    EXPECT_EQ(longest, std::min<std::size_t>(row.field, 512));
}

INSTANTIATE_TEST_SUITE_P(Cases, LongFields,
                         testing::Values(FieldCase{"v2_2", Ax25Version::V22WhenCalled, 1024},
                                         FieldCase{"v2_0", Ax25Version::V20Only, 256}),
                         [](const auto& info) { return std::string(info.param.name); });
