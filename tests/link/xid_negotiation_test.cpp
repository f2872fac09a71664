// XID on a connected link: our "2.2 first" call against the dialects of other
// programs, each reaching a working session and remembered for the next call;
// a remote's XID command answered byte for byte; our own XID and its answer.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/received_text.h"
#include "link/retransmission.h"
#include "station/peer_dialect_store.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/numbered_text.h"
#include "support/sim_channel.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

// How the scripted remote takes one of our frames.
enum class Answer { Take, Dm, Frmr, Silence, ResetSabm, ResetSabme };

std::uint8_t UControl(const Bytes& ax25) { return ax25[kAddressLength] & ~kPollFinal; }

// Our frames that set a link up or negotiate it, by name.
std::string SetUpKind(const Bytes& ax25) {
    if (ax25.size() <= kAddressLength || (ax25[kAddressLength] & 0x03) != 0x03) return {};
    switch (UControl(ax25)) {
        case kSABME:
            return "SABME";
        case kSABM:
            return "SABM";
        case kXID:
            return (ax25[6] & 0x80) ? "XID" : "XID response";
        default:
            return {};
    }
}

// Our station B stands in for the remote program: the frames its dialect does
// not take are answered for it, as that program would.
void ScriptRemote(SimChannel& ch, Answer toSabme, Answer toXid) {
    ch.takeArrival = [&ch, toSabme, toXid](TestStation& to, const Bytes& ax25) {
        const std::string kind = SetUpKind(ax25);
        if (&to != &ch.b || (kind != "SABME" && kind != "XID")) return false;
        const Answer answer = kind == "SABME" ? toSabme : toXid;
        auto write = [&](Marking marking, std::uint8_t control, const Bytes& info = {}) {
            Bytes frame = Ax25("N0CALL", "Q1AB", marking, control);
            frame.insert(frame.end(), info.begin(), info.end());
            to.carrier.written.push_back(Kiss(frame));
        };
        switch (answer) {
            case Answer::Take:
                return false;
            case Answer::Dm:
                write(Rsp, kDM | kPollFinal);
                return true;
            case Answer::Frmr:
                write(Rsp, kFRMR | kPollFinal, {ax25[kAddressLength], 0x00, 0x01});
                return true;
            case Answer::Silence:
                return true;
            case Answer::ResetSabm:
            case Answer::ResetSabme: {
                const bool extended = answer == Answer::ResetSabme;
                write(Cmd, (extended ? kSABME : kSABM) | kPollFinal);
                Link& link = to.s.link(0);
                ClearLinkVariables(link, extended ? Modulo::OneTwentyEight : Modulo::Eight);
                TakeLinkParameters(to.s.links, link);
                return true;
            }
        }
        return false;
    };
}

bool Settled(const Link& c) { return c.SessionActive && !c.XidPending; }

struct DialectCase {
    const char* name;
    Answer toSabme;
    Answer toXid;
    std::vector<std::string> firstCall;  // our frames setting the link up
    Modulo modulo;
    bool selectiveReject;
    PeerDialect learned;
    std::vector<std::string> secondCall;
};

class Dialect : public testing::TestWithParam<DialectCase> {};

// Each dialect's refusals turn the call into what works; the session carries
// 2 kB both ways over a lossy channel, and the next call skips what failed.
TEST_P(Dialect, LadderReachesAWorkingSessionAndTheNextCallSkipsTheFailedStep) {
    const auto& row = GetParam();
    SimChannel ch("N0CALL", "Q1AB", {.seed = 5});
    for (TestStation* t : {&ch.a, &ch.b}) t->s.links.parameters.window = 16;
    ch.a.s.links.parameters.version = Ax25Version::V22First;
    ch.b.s.links.parameters.version = Ax25Version::V22WhenCalled;
    ScriptRemote(ch, row.toSabme, row.toXid);
    std::vector<std::string> sent;
    ch.beforeArrival = [&](const TestStation& to, const Bytes& ax25) {
        const std::string kind = SetUpKind(ax25);
        if (&to == &ch.b && !kind.empty()) sent.push_back(kind);
    };

    ASSERT_TRUE(ch.Call(ch.a, "Q1AB", 30));
    ASSERT_TRUE(ch.RunUntil([&] { return Settled(ch.a.s.link(0)); }, 10));
    EXPECT_EQ(sent, row.firstCall);
    const Link& a = ch.a.s.link(0);
    EXPECT_EQ(a.modulo, row.modulo);
    EXPECT_EQ(ch.b.s.link(0).modulo, row.modulo);
    EXPECT_EQ(a.SelectiveReject, row.selectiveReject);
    EXPECT_EQ(LoadPeerDialect(ch.a.settings, "Q1AB"), row.learned);

    ch.SetLossRate(0.1);
    const std::string fromA = Numbered("A", 2048), fromB = Numbered("B", 2048);
    SimChannel::Type(ch.a, fromA);
    SimChannel::Type(ch.b, fromB);
    EXPECT_TRUE(ch.RunUntil(
        [&] {
            return ch.b.out.All("received") == ReceivedTextLineEnds(fromA) &&
                   ch.a.out.All("received") == ReceivedTextLineEnds(fromB);
        },
        600))
        << "A to B: " << ch.b.out.All("received").size() << " B to A "
        << ch.a.out.All("received").size();
    ch.SetLossRate(0);

    DisconnectTerminal(ch.a.s.links, ch.a.s.link(0));
    ASSERT_TRUE(ch.RunUntil([&] { return !a.SessionActive && !ch.b.s.link(0).SessionActive; }, 30));
    sent.clear();
    ASSERT_TRUE(ch.Call(ch.a, "Q1AB", 30));
    ASSERT_TRUE(ch.RunUntil([&] { return Settled(ch.a.s.link(0)); }, 10));
    EXPECT_EQ(sent, row.secondCall);
}

const std::vector<std::string> kSabmeXid{"SABME", "XID"};
const std::vector<std::string> kSabmXid{"SABM", "XID"};

INSTANTIATE_TEST_SUITE_P(
    Remotes, Dialect,
    testing::Values(
        DialectCase{"speaks_2_2", Answer::Take, Answer::Take, kSabmeXid, Modulo::OneTwentyEight,
                    true, {}, kSabmeXid},
        DialectCase{"dm_to_sabme", Answer::Dm, Answer::Take, {"SABME", "SABM", "XID"},
                    Modulo::Eight, false, {.refusesSabme = true}, kSabmXid},
        DialectCase{"frmr_to_sabme_and_xid", Answer::Frmr, Answer::Frmr,
                    {"SABME", "SABM", "XID"}, Modulo::Eight, false,
                    {.refusesSabme = true, .refusesXid = true}, {"SABM"}},
        DialectCase{"silence_to_sabme", Answer::Silence, Answer::Take,
                    {"SABME", "SABME", "SABM", "XID"}, Modulo::Eight, false,
                    {.refusesSabme = true}, kSabmXid},
        DialectCase{"sabm_reset_for_xid", Answer::Take, Answer::ResetSabm, kSabmeXid,
                    Modulo::Eight, false, {.refusesXid = true}, {"SABME"}},
        DialectCase{"sabme_reset_for_xid", Answer::Take, Answer::ResetSabme, kSabmeXid,
                    Modulo::OneTwentyEight, true, {.refusesXid = true}, {"SABME"}},
        DialectCase{"dm_to_xid", Answer::Take, Answer::Dm, kSabmeXid, Modulo::OneTwentyEight,
                    false, {.refusesXid = true}, {"SABME"}},
        DialectCase{"silence_to_xid", Answer::Take, Answer::Silence, kSabmeXid,
                    Modulo::OneTwentyEight, true, {.refusesXid = true}, {"SABME"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dire Wolf's XID command as it sends it after its SABME: half duplex,
// REJ, SREJ and multi-SREJ offered, modulo 128, 256 bytes, k 32, 3 s, 10 tries.
const char* const kDireWolfOffer =
    "82 80 00 17 02 02 21 00 03 03 86 A8 22 06 02 08 00 08 01 20 09 02 0B B8 0A 01 0A";

struct AnswerCase {
    const char* name;
    const char* offer;  // the remote's XID information field
    const char* answer;
    int window;  // the link's, as agreed
    std::size_t textField;
    bool selectiveReject;
};

class RemoteXid : public testing::TestWithParam<AnswerCase> {};

// Our answer names the lesser window and field, SREJ only when both offer it,
// the longer timer and the more retries; the link takes the same values.
TEST_P(RemoteXid, IsAnsweredWithTheValuesBothEndsThenUse) {
    const auto& row = GetParam();
    TestStation t;
    auto& p = t.s.links.parameters;
    p.version = Ax25Version::V22WhenCalled;
    p.window = 16;
    p.textField = 1024;
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, kSABME | kPollFinal));
    t.Sent();
    t.Receive(Hex(ToHex(Ax25("N0CALL", "Q1AB", Cmd, kXID | kPollFinal)) + " " + row.offer));
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{
                            ToHex(Ax25("Q1AB", "N0CALL", Rsp, kXID | kPollFinal)) + " " +
                            row.answer}));
    const Link& c = t.s.link(0);
    EXPECT_EQ(c.MaxOutstanding, row.window);
    EXPECT_EQ(c.Parameters.textField, row.textField);
    EXPECT_EQ(c.SelectiveReject, row.selectiveReject);
    EXPECT_TRUE(c.SessionActive);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, RemoteXid,
    testing::Values(
        AnswerCase{"dire_wolf", kDireWolfOffer,
                   "82 80 00 17 02 02 21 00 03 03 84 A8 02 06 02 08 00 08 01 10 09 02 0F A0 0A "
                   "01 0A",
                   16, 256, true},
        AnswerCase{"rej_only_longer_field_smaller_window",
                   "82 80 00 0C 03 03 82 A8 02 06 02 40 00 08 01 04",
                   "82 80 00 17 02 02 21 00 03 03 82 A8 02 06 02 20 00 08 01 04 09 02 0F A0 0A "
                   "01 0A",
                   4, 1024, false},
        AnswerCase{"nothing_offered", "",
                   "82 80 00 17 02 02 21 00 03 03 84 A8 02 06 02 20 00 08 01 10 09 02 0F A0 0A "
                   "01 0A",
                   16, 1024, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Our XID goes right after the UA, and text typed meanwhile waits for its
// answer, whose lesser values it then goes out in.
TEST(OurXid, OffersOurValuesAndHoldsTextUntilTheAnswer) {
    TestStation t;
    auto& p = t.s.links.parameters;
    p.version = Ax25Version::V22First;
    p.window = 16;
    p.textField = 1024;
    ConnectToRemote(t.s.links, t.s.link(0), "Q1AB", {});
    t.Sent();
    t.Receive(Ax25("N0CALL", "Q1AB", Rsp, kUA | kPollFinal));
    EXPECT_EQ(t.Sent(),
              (std::vector<std::string>{
                  ToHex(Ax25("Q1AB", "N0CALL", Cmd, kXID | kPollFinal)) +
                  " 82 80 00 17 02 02 21 00 03 03 86 A8 02 06 02 20 00 08 01 10 09 02 0F A0 0A 01 "
                  "0A"}));
    QueueTxText(t.s.links, t.s.link(0), std::string(600, 'x'));
    ServiceTxQueue(t.s.links, t.s.link(0));
    EXPECT_TRUE(t.Sent().empty());
    // The remote's lesser window and field, SREJ chosen.
    t.Receive(Hex(ToHex(Ax25("N0CALL", "Q1AB", Rsp, kXID | kPollFinal)) +
                  " 82 80 00 17 02 02 21 00 03 03 84 A8 02 06 02 08 00 08 01 04 09 02 0F A0 0A 01 0A"));
    const Link& c = t.s.link(0);
    EXPECT_EQ(c.MaxOutstanding, 4);
    EXPECT_EQ(c.Parameters.textField, 256u);
    EXPECT_TRUE(c.SelectiveReject);
    EXPECT_EQ(t.Sent().size(), 3u);  // 600 bytes in fields of 256
}

}  // namespace
