// The dispatcher: which received frames are monitored, which reach the
// connection, which are shown as node-routed text, which are dropped, and that
// frames whose addresses are no callsigns are listed but never acted on. The
// station is N0CALL-1; "connected" means a connection to Q1AB.
#include "link/frame_dispatcher.h"

#include <gtest/gtest.h>

#include <sstream>

#include "link/information_transfer.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

struct DispatchCase {
    const char* name;
    bool connected;
    Bytes frame;
    std::vector<std::string> monitor;
    std::string received;
    std::vector<std::string> sent;  // AX.25 frames in answer, hex
    std::string routed = {};        // shown as another station's text to us
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, MonitorsFiltersAndRoutes) {
    const auto& c = GetParam();
    TestStation t("N0CALL-1");
    if (c.connected) t.Connect("Q1AB");
    ProcessAx25Frame(t.s.links, c.frame);
    EXPECT_EQ(t.out.Of("monitor"), c.monitor);
    EXPECT_EQ(t.out.All("received"), c.received);
    EXPECT_EQ(t.out.All("routed"), c.routed);
    EXPECT_EQ(t.Sent(), c.sent);
}

const std::string kRR1 = ToHex(Ax25("Q1AB", "N0CALL-1", Cmd, 0x21));

INSTANTIATE_TEST_SUITE_P(
    Cases, Dispatch,
    testing::Values(
        DispatchCase{"fourteen_bytes_are_nothing", true, Bytes(14, 0x40), {}, "", {}},
        DispatchCase{"i_frame_without_information",
                     true,
                     Ax25("N0CALL-1", "Q1AB", Cmd, 0x00, 0xF0, ""),
                     {},
                     "",
                     {}},
        DispatchCase{"i_frame_of_the_connection_is_shown_and_acknowledged",
                     true,
                     Ax25("N0CALL-1", "Q1AB", Cmd, 0x00, 0xF0, "hello"),
                     {"Q1AB > N0CALL-1 [I] hello"},
                     "hello",
                     {kRR1}},
        DispatchCase{"own_i_frame_heard_back",
                     true,
                     Ax25("Q1AB", "N0CALL-1", Cmd, 0x00, 0xF0, "echo"),
                     {"N0CALL-1 > Q1AB [I] echo"},
                     "",
                     {}},
        DispatchCase{"i_frame_without_a_connection",
                     false,
                     Ax25("N0CALL-1", "Q1AB", Cmd, 0x00, 0xF0, "hello"),
                     {"Q1AB > N0CALL-1 [I] hello"},
                     "",
                     {}},
        DispatchCase{"node_routed_text_to_another_ssid",
                     true,
                     Ax25("N0CALL-5", "Q9XYZ", Cmd, 0x00, 0xF0, "hi\r"),
                     {"Q9XYZ > N0CALL-5 [I] hi\r"},
                     "",
                     {},
                     "[Q9XYZ] hi\r\n"},
        DispatchCase{"node_routed_with_other_pid_is_only_monitored",
                     true,
                     Ax25("N0CALL-5", "Q9XYZ", Cmd, 0x00, 0xCF, "hi\r"),
                     {"Q9XYZ > N0CALL-5 [I] hi\r"},
                     "",
                     {}},
        DispatchCase{"node_routed_without_a_connection_is_only_monitored",
                     false,
                     Ax25("N0CALL-5", "Q9XYZ", Cmd, 0x00, 0xF0, "hi\r"),
                     {"Q9XYZ > N0CALL-5 [I] hi\r"},
                     "",
                     {}},
        DispatchCase{"remote_to_a_different_ssid_is_node_routed",
                     true,
                     Ax25("N0CALL-2", "Q1AB", Cmd, 0x00, 0xF0, "x"),
                     {"Q1AB > N0CALL-2 [I] x"},
                     "",
                     {},
                     "[Q1AB] x\r\n"},
        DispatchCase{"rr_of_the_connection",
                     true,
                     Ax25("N0CALL-1", "Q1AB", Cmd, 0x21),
                     {"Q1AB > N0CALL-1 [S] &H21"},
                     "",
                     {}},
        DispatchCase{"rr_with_nr_0_tag",
                     true,
                     Ax25("N0CALL-1", "Q1AB", Cmd, 0x01),
                     {"Q1AB > N0CALL-1 [S] &H1"},
                     "",
                     {}},
        DispatchCase{"rr_poll_from_another_station_is_ignored",
                     true,
                     Ax25("N0CALL-1", "Q9XYZ", Cmd, 0x11),
                     {"Q9XYZ > N0CALL-1 [S] &H11"},
                     "",
                     {}},
        DispatchCase{"rr_poll_from_the_remote_to_a_third_station_is_only_monitored",
                     true,
                     Ax25("Q3XY", "Q1AB", Cmd, 0x11),
                     {"Q1AB > Q3XY [S] &H11"},
                     "",
                     {}},
        DispatchCase{"beacon",
                     false,
                     Ax25("CQ", "Q1AB", Cmd, 0x03, 0xF0, "hello"),
                     {"Q1AB > CQ [UI] hello"},
                     "",
                     {}},
        DispatchCase{
            "ui_without_information", false, Ax25("CQ", "Q1AB", Cmd, 0x03, 0xF0, ""), {}, "", {}},
        DispatchCase{"ui_with_poll_is_not_monitored",
                     false,
                     Ax25("CQ", "Q1AB", Cmd, 0x13, 0xF0, "hello"),
                     {},
                     "",
                     {}},
        DispatchCase{"beacon_through_digipeaters_shows_the_path_and_who_repeated_it",
                     false,
                     Via(Ax25("CQ", "Q1AB-1", Cmd, 0x03, 0xF0, "text"), {"DIGI1*", "DIGI2"}),
                     {"Q1AB-1 > CQ via DIGI1*,DIGI2 [UI] text"},
                     "",
                     {}},
        DispatchCase{"i_frame_heard_before_the_digipeater_is_only_monitored",
                     true,
                     Via(Ax25("N0CALL-1", "Q1AB", Cmd, 0x00, 0xF0, "hello"), {"DIGI1"}),
                     {"Q1AB > N0CALL-1 via DIGI1 [I] hello"},
                     "",
                     {}},
        DispatchCase{"i_frame_repeated_by_the_first_of_two_is_only_monitored",
                     true,
                     Via(Ax25("N0CALL-1", "Q1AB", Cmd, 0x00, 0xF0, "hello"), {"DIGI1*", "DIGI2"}),
                     {"Q1AB > N0CALL-1 via DIGI1*,DIGI2 [I] hello"},
                     "",
                     {}},
        DispatchCase{"node_routed_text_before_the_digipeater_is_only_monitored",
                     true,
                     Via(Ax25("N0CALL-5", "Q9XYZ", Cmd, 0x00, 0xF0, "hi"), {"DIGI1"}),
                     {"Q9XYZ > N0CALL-5 via DIGI1 [I] hi"},
                     "",
                     {}},
        DispatchCase{"rr_poll_before_the_digipeater_is_not_answered",
                     true,
                     Via(Ax25("N0CALL-1", "Q1AB", Cmd, 0x11), {"DIGI1*", "DIGI2"}),
                     {"Q1AB > N0CALL-1 via DIGI1*,DIGI2 [S] &H11"},
                     "",
                     {}},
        DispatchCase{"sabm_before_the_digipeater_is_not_refused",
                     true,
                     Via(Ax25("N0CALL-1", "Q9XYZ", Cmd, 0x3F), {"DIGI1"}),
                     {},
                     "",
                     {}},
        DispatchCase{"sabm_to_another_station_is_not_monitored",
                     false,
                     Ax25("Q9XYZ", "Q1AB", Cmd, 0x3F),
                     {},
                     "",
                     {}}),
    [](const auto& info) { return info.param.name; });

// Everything of the link that a received S-frame could move, for comparison.
std::string LinkState(const Link& c) {
    std::ostringstream state;
    state << "V(S)=" << c.SendSeq << " V(R)=" << c.RecvSeq << " V(A)=" << c.AckSeq
          << " outstanding=" << c.OutstandingCount << " kept=" << c.Unacknowledged.size()
          << " queue='" << c.TxQueue << "' T1=" << c.T1Running << "@" << c.T1StartTime
          << " recovery=" << c.TimerRecovery << " retries=" << c.RetryCount
          << " rej=" << c.RejectSent << " poll=" << c.PollPending << " active=" << c.SessionActive;
    return state.str();
}

struct OtherDestinationCase {
    const char* name;
    bool mailbox;             // the remote called our mailbox, N0CALL-3
    const char* destination;  // where the remote's S-frames go instead of to us
};

class SFramesToOthers : public testing::TestWithParam<OtherDestinationCase> {};

// A node holding links to several users sends all of them RR, RNR and REJ from
// the same callsign. None addressed elsewhere may move our link or draw an
// answer, whatever its N(R), P/F bit or marking; afterwards the link goes on.
TEST_P(SFramesToOthers, LeaveTheLinkAloneAndDrawNoAnswer) {
    const auto& c = GetParam();
    TestStation t("N0CALL");
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";
    const std::string local = c.mailbox ? "N0CALL-3" : "N0CALL";
    if (c.mailbox) {
        t.Receive(Ax25(local, "Q1AB", Cmd, kSABM | kPollFinal));  // greeted: one I-frame out
    } else {
        t.Connect("Q1AB");
        QueueTxText(t.s.links, t.s.link(0), "hello");
        ServiceTxQueue(t.s.links, t.s.link(0));
    }
    t.Sent();
    ASSERT_EQ(t.s.link(0).OutstandingCount, 1);
    const std::string before = LinkState(t.s.link(0));
    for (const std::uint8_t type : {kRR, kRNR, kREJ})
        for (int nr = 0; nr < 8; ++nr)
            for (const Marking marking : {Cmd, Rsp})
                for (const bool pf : {false, true}) {
                    const Bytes frame =
                        Ax25(c.destination, "Q1AB", marking, SControl(type, nr, pf));
                    t.Receive(frame);
                    EXPECT_EQ(LinkState(t.s.link(0)), before) << ToHex(frame);
                    EXPECT_TRUE(t.Sent().empty()) << ToHex(frame);
                }
    t.Receive(Ax25(local, "Q1AB", Rsp, SControl(kRR, 1)));
    EXPECT_EQ(t.s.link(0).OutstandingCount, 0);
    QueueTxText(t.s.links, t.s.link(0), "next");
    ServiceTxQueue(t.s.links, t.s.link(0));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{
                            ToHex(Ax25("Q1AB", local, Cmd, IControl(0, 1), 0xF0, "next"))});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SFramesToOthers,
    testing::Values(OtherDestinationCase{"third_station", false, "Q3XY"},
                    OtherDestinationCase{"another_ssid_of_ours", false, "N0CALL-2"},
                    OtherDestinationCase{"our_mailbox_while_we_converse", false, "N0CALL-3"},
                    OtherDestinationCase{"mailbox_session_third_station", true, "Q3XY"},
                    OtherDestinationCase{"mailbox_session_station_callsign", true, "N0CALL"}),
    [](const auto& info) { return info.param.name; });

struct RoutedCase {
    const char* name;
    int channels;
    std::vector<std::string> callers;  // each calls N0CALL-1 and takes the lowest idle channel
    int shown;
    Bytes frame;
    std::string routed;  // on the channel shown
};

class NodeRoutedText : public testing::TestWithParam<RoutedCase> {};

// Text to another SSID of ours that belongs to no session is shown once, after
// its sender, however many channels there are and whichever is shown (the
// window puts it on the channel shown); it moves no link and draws no answer.
TEST_P(NodeRoutedText, ShowsOnTheChannelShownAfterItsSender) {
    const auto& c = GetParam();
    TestStation t("N0CALL-1");
    t.s.links.Count = c.channels;
    for (const std::string& caller : c.callers)
        t.Receive(Ax25("N0CALL-1", caller, Cmd, kSABM | kPollFinal));
    t.s.channels.Shown = c.shown;
    t.Sent();
    t.out.Clear();
    t.Receive(c.frame);
    EXPECT_EQ(t.out.All("routed"), c.routed);
    EXPECT_EQ(t.out.All("received"), "");
    EXPECT_TRUE(t.Sent().empty());
    for (int i = 0; i < c.channels; ++i) EXPECT_EQ(t.s.link(i).RecvSeq, 0);
}

const Bytes kToSsid5 = Ax25("N0CALL-5", "Q9XYZ", Cmd, IControl(0, 0), 0xF0, "hi\r");

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeRoutedText,
    testing::Values(
        RoutedCase{"one_channel_in_a_session", 1, {"Q1AB"}, 0, kToSsid5, "[Q9XYZ] hi\r\n"},
        RoutedCase{"two_channels_one_idle", 2, {"Q1AB"}, 0, kToSsid5, "[Q9XYZ] hi\r\n"},
        RoutedCase{"two_channels_the_idle_one_shown", 2, {"Q1AB"}, 1, kToSsid5, "[Q9XYZ] hi\r\n"},
        RoutedCase{"three_channels_all_in_sessions",
                   3,
                   {"Q1AB", "Q1CD", "Q1EF"},
                   1,
                   kToSsid5,
                   "[Q9XYZ] hi\r\n"},
        RoutedCase{"no_session_on_any_channel", 2, {}, 0, kToSsid5, ""},
        RoutedCase{"a_sessions_remote_to_another_ssid",
                   2,
                   {"Q1AB", "Q1CD"},
                   0,
                   Ax25("N0CALL-2", "Q1CD", Cmd, IControl(0, 0), 0xF0, "psst"),
                   "[Q1CD] psst\r\n"},
        RoutedCase{"every_line_after_its_sender",
                   1,
                   {"Q1AB"},
                   0,
                   Ax25("N0CALL-5", "Q9XYZ", Cmd, IControl(0, 0), 0xF0, "one\r\rtwo\r\nthree"),
                   "[Q9XYZ] one\r\n[Q9XYZ] two\r\n[Q9XYZ] three\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A callsign field as it stands on the air: six characters, each shifted left.
Bytes WithCallsignBytes(Bytes frame, std::size_t at, const std::string& six) {
    for (std::size_t k = 0; k < 6; ++k)
        frame[at + k] = static_cast<std::uint8_t>(static_cast<unsigned char>(six[k]) << 1);
    return frame;
}

struct BadAddressCase {
    const char* name;
    Bytes sabm;          // to the station N0AB, from Q1AB unless the row changes a field
    bool heard = false;  // its source is a callsign, so the heard list lists it
};

class AddressesThatAreNoCallsigns : public testing::TestWithParam<BadAddressCase> {};

// A call is taken only from and to callsigns; any other such frame is never
// answered (a DM would put the same bytes on the air as an address again), and
// it is listed in the heard list only when its source is a callsign.
TEST_P(AddressesThatAreNoCallsigns, CallIsNotTakenNorAnswered) {
    TestStation t("N0AB");
    t.s.links.Count = 2;
    t.Receive(GetParam().sabm);
    EXPECT_TRUE(t.Sent().empty());
    for (int i = 0; i < t.s.links.Count; ++i) {
        EXPECT_FALSE(t.s.link(i).SessionActive);
        EXPECT_EQ(t.s.link(i).RemoteCallsign, "");
    }
    EXPECT_EQ(t.out.All("converse"), "");
    EXPECT_EQ(t.s.heard.list.Stations().size(), GetParam().heard ? 1u : 0u);
    // The same call from a callsign is taken.
    t.Receive(Ax25("N0AB", "Q1AB", Cmd, kSABM | kPollFinal));
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", "N0AB", Rsp, kUA | kPollFinal))});
}

const Bytes kSabm = Ax25("N0AB", "Q1AB", Cmd, kSABM | kPollFinal);

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressesThatAreNoCallsigns,
    testing::Values(
        BadAddressCase{"tab_inside_the_source", WithCallsignBytes(kSabm, 7, "Q1\tAB ")},
        BadAddressCase{"tab_after_the_source", WithCallsignBytes(kSabm, 7, "Q1AB\t ")},
        BadAddressCase{"lf_in_the_source", WithCallsignBytes(kSabm, 7, "Q1\nAB ")},
        BadAddressCase{"cr_after_the_source", WithCallsignBytes(kSabm, 7, "Q1AB\r ")},
        BadAddressCase{"nul_in_the_source", WithCallsignBytes(kSabm, 7, std::string("Q1\0AB ", 6))},
        BadAddressCase{"equals_sign_in_the_source", WithCallsignBytes(kSabm, 7, "Q1=AB ")},
        BadAddressCase{"source_of_spaces_only", WithCallsignBytes(kSabm, 7, "      ")},
        BadAddressCase{"tab_after_the_destination", WithCallsignBytes(kSabm, 0, "N0AB\t "), true},
        BadAddressCase{"lf_in_a_digipeater",
                       WithCallsignBytes(Via(kSabm, {"DIGI1*"}), 14, "DI\nGI1"), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
