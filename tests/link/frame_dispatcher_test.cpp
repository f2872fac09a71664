// The dispatcher: which received frames are monitored, which reach the
// connection, which are shown as node-routed text, which are dropped. The
// station is N0CALL-1; "connected" means a connection to Q1AB.
#include "link/frame_dispatcher.h"

#include <gtest/gtest.h>

#include "link/received_text.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;

struct DispatchCase {
    const char* name;
    bool connected;
    Bytes frame;
    std::vector<std::string> monitor;
    std::string received;
    std::vector<std::string> sent;  // AX.25 frames in answer, hex
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, MonitorsFiltersAndRoutes) {
    const auto& c = GetParam();
    TestStation t("N0CALL-1");
    if (c.connected) t.Connect("Q1AB");
    ProcessAx25Frame(t.s, c.frame);
    EXPECT_EQ(t.out.Of("monitor"), c.monitor);
    EXPECT_EQ(t.out.All("received"), c.received);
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
                     "hi\r\n",
                     {}},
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
                     "x",
                     {}},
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

TEST(ReceivedTextLineEnds, ExpandsCrAndCollapsesDoubledLineEnds) {
    EXPECT_EQ(ReceivedTextLineEnds("a\r\rb"), "a\r\nb");
    EXPECT_EQ(ReceivedTextLineEnds("a\r\n"), "a\r\n\n");
    EXPECT_EQ(ReceivedTextLineEnds("a\r\r\r\rb"), "a\r\n\r\nb");
}

}  // namespace
