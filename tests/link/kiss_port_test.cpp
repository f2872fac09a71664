// Frames on KISS ports other than 0 come from another radio of the modem:
// they are monitored with their port and never answered on port 0, nor acted
// on by any link. The station is N0CALL with two channels, connected to Q1AB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

// Each row's AX.25 frame goes through the KISS receive path with its port number written into the
// command byte. The station has two channels, and channel 0 is connected to Q1AB. Each row then
// checks the monitor lines and whether anything was sent. Channel 0's session must stay active
// with RecvSeq 0, and channel 1 holds a session only when the frame was answered.
constexpr auto Cmd = Marking::Command;

struct PortRow {
    const char* name;
    int port;
    Bytes frame;
    std::vector<std::string> monitor;
    // True when the frame draws a reply, which here also opens channel 1's session.
    bool answered;
};

const PortRow kPortRows[] = {
    {"a_call_on_port_0_is_answered", 0, Ax25("N0CALL", "Q2CD", Cmd, kSABM | kPollFinal), {}, true},
    {"a_call_on_port_1_is_not", 1, Ax25("N0CALL", "Q2CD", Cmd, kSABM | kPollFinal), {}, false},
    {"the_sessions_text_on_port_2_is_monitored_only",
     2,
     Ax25("N0CALL", "Q1AB", Cmd, IControl(0, 0), 0xF0, "hello"),
     {"Port 2: Q1AB > N0CALL [I] hello"},
     false},
    {"the_sessions_poll_on_port_15_is_monitored_only",
     15,
     Ax25("N0CALL", "Q1AB", Cmd, SControl(kRR, 0, true)),
     {"Port 15: Q1AB > N0CALL [S] &H11"},
     false},
    {"the_sessions_disc_on_port_3_ends_nothing",
     3,
     Ax25("N0CALL", "Q1AB", Cmd, kDISC | kPollFinal),
     {},
     false},
    {"a_beacon_on_port_3_shows_its_port",
     3,
     Ax25("CQ", "Q3EF", Cmd, kUI, 0xF0, "hello"),
     {"Port 3: Q3EF > CQ [UI] hello"},
     false},
};

class KissPort : public testing::TestWithParam<PortRow> {};

TEST_P(KissPort, OnlyPortZeroIsOurs) {
    const PortRow& row = GetParam();
    TestStation t;
    t.s.links.Count = 2;
    t.Connect("Q1AB");
    Bytes kiss = Kiss(row.frame);
    // Index 0 is the opening FEND, so index 1 is the command byte: port in the high nibble,
    // command 0 (data) in the low one, e.g. port 15 gives 0xF0.
    kiss[1] = static_cast<std::uint8_t>(row.port << 4);
    AppendKissBytes(t.s.links, kiss);
    RunKissPass(t.s.links);
    EXPECT_EQ(t.out.Of("monitor"), row.monitor);
    EXPECT_EQ(t.Sent().empty(), !row.answered);
    EXPECT_TRUE(t.s.link(0).SessionActive);
    // RecvSeq still 0 shows the I-frame on port 2 was not taken by the connected link.
    EXPECT_EQ(t.s.link(0).RecvSeq, 0);
    // Only the answered SABM from Q2CD on port 0 can open a session, and it lands on the free
    // channel 1.
    EXPECT_EQ(t.s.link(1).SessionActive, row.answered);
    EXPECT_EQ(t.out.All("received"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, KissPort, testing::ValuesIn(kPortRows),
                         RowName<testing::TestParamInfo<PortRow>>);

}  // namespace
