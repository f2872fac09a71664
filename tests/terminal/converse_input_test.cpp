// The typed-line rules: for each line and state, what goes on the air (or to
// the serial TNC) and what the converse pane shows. The station runs the real
// link layer over a recording carrier.
#include "terminal/converse_input.h"

#include <gtest/gtest.h>

#include "link/frame_dispatcher.h"
#include "link/information_transfer.h"
#include "station/station.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
#include "support/hex.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {
// Checks how ConverseEnter treats a typed line, depending on link 0's state and the transport. A
// parameterized table drives each case through a fixture that builds a Station on a fake clock, a
// recording carrier and a recording output, presets the link's flags, enters the line, and then
// compares the converse pane text and the frames written. Further tests reuse that fixture. They
// check the remote callsign a connect sets, each digipeater path form byte for byte, the plain
// serial TNC path and the mailbox view. A TestStation is used to check the send-queue limit.
enum class State { Idle, ConnectPending, Session, DisconnectPending };
enum class Sent { Nothing, Sabm, IFrame };

// One table case: the state and transport link 0 is put in, the pane's last line as typed with its
// prompt, what must reach the carrier, and the exact converse text expected.
struct Row {
    std::string name;
    State state;
    Transport transport;
    std::string lastLine;  // the pane's text after its last CR LF
    Sent sent;
    // Only compared against the end of the frame, so it must include the CR that the station adds
    // to every sent line.
    std::string info;   // the I-frame's information
    std::string shown;  // every converse text, joined
};

// Redrawn after each handled command, so rows that stay in command mode end with it; the pending B
// row ends with it twice.
const std::string kPrompt = "\r\ncmd:";

// The rows pin down several rules. Callsigns are put in capitals, and an SSID of 0 is dropped, so
// q1ab-0 connects to Q1AB. A callsign is checked before the carrier, so an invalid one with no
// carrier reports the callsign, not the missing carrier. In a session every line, even B, C or an
// empty one, goes out as text with a CR once a leading cmd: is removed. While a disconnect is
// pending nothing is sent and no prompt is redrawn.
const Row kRows[] = {
    {"idle empty line", State::Idle, Transport::Tcp, "", Sent::Nothing, "", "\r\n"},
    {"idle bare prompt", State::Idle, Transport::Tcp, "cmd:", Sent::Nothing, "", kPrompt},
    {"idle B", State::Idle, Transport::Tcp, "cmd:b", Sent::Nothing, "",
     "*** Not connected\r\n" + kPrompt},
    {"idle D without prompt", State::Idle, Transport::None, " D ", Sent::Nothing, "",
     "*** Not connected\r\n" + kPrompt},
    {"idle connect", State::Idle, Transport::Tcp, "cmd:c n0call", Sent::Sabm, "",
     "\r\n*** Connecting to N0CALL...\r\n" + kPrompt},
    {"idle connect with SSID", State::Idle, Transport::Tcp, "CMD: C  q9xyz-11 ", Sent::Sabm, "",
     "\r\n*** Connecting to Q9XYZ-11...\r\n" + kPrompt},
    {"idle connect SSID 0 is the callsign alone", State::Idle, Transport::Tcp, "cmd:c q1ab-0",
     Sent::Sabm, "", "\r\n*** Connecting to Q1AB...\r\n" + kPrompt},
    {"idle connect too long", State::Idle, Transport::Tcp, "cmd:C Q1ABCDEFG", Sent::Nothing, "",
     "\r\n*** Invalid callsign Q1ABCDEFG: more than six letters or digits before the SSID\r\n" +
         kPrompt},
    {"idle connect SSID 16", State::Idle, Transport::Tcp, "cmd:C n0call-16", Sent::Nothing, "",
     "\r\n*** Invalid callsign N0CALL-16: the SSID after - must be 0 to 15\r\n" + kPrompt},
    {"idle connect letter outside A-Z", State::Idle, Transport::Tcp,
     "cmd:C Q1\xC4"
     "B",
     Sent::Nothing, "",
     "\r\n*** Invalid callsign Q1\xC4"
     "B: only letters A-Z and digits 0-9 can be sent\r\n" +
         kPrompt},
    {"idle connect placeholder", State::Idle, Transport::Tcp, "cmd:C Enter Station Call",
     Sent::Nothing, "",
     "\r\n*** Invalid callsign ENTER STATION CALL: no callsign given\r\n" + kPrompt},
    {"idle connect invalid without carrier", State::Idle, Transport::None, "cmd:c q1ab-x",
     Sent::Nothing, "",
     "\r\n*** Invalid callsign Q1AB-X: the SSID after - must be 0 to 15\r\n" + kPrompt},
    {"idle connect without carrier", State::Idle, Transport::None, "cmd:c n0call", Sent::Nothing,
     "", "*** Open TCP or Serial first\r\n" + kPrompt},
    {"idle connect V with nothing after", State::Idle, Transport::Tcp, "cmd:c n0call v",
     Sent::Nothing, "", "*** No digipeater after V\r\n" + kPrompt},
    {"idle connect VIA with only commas", State::Idle, Transport::Tcp, "cmd:c n0call Via , ,",
     Sent::Nothing, "", "*** No digipeater after VIA\r\n" + kPrompt},
    {"idle connect through nine", State::Idle, Transport::Tcp,
     "cmd:c n0call v d1,d2,d3,d4,d5,d6,d7,d8,d9", Sent::Nothing, "",
     "*** Too many digipeaters - at most 8\r\n" + kPrompt},
    {"idle connect through an invalid digipeater", State::Idle, Transport::Tcp,
     "cmd:c n0call via digi1 relay/1", Sent::Nothing, "",
     "*** Invalid digipeater callsign RELAY/1\r\n" + kPrompt},
    {"idle C alone", State::Idle, Transport::Tcp, "cmd:C", Sent::Nothing, "",
     "\r\n*** Not connected - type C <callsign> to connect\r\n" + kPrompt},
    {"idle CQ", State::Idle, Transport::Tcp, "cmd:CQ", Sent::Nothing, "",
     "\r\n*** Not connected - type C <callsign> to connect\r\n" + kPrompt},
    {"pending empty line", State::ConnectPending, Transport::Tcp, "", Sent::Nothing, "", "\r\n"},
    {"pending B cancels", State::ConnectPending, Transport::Tcp, "cmd:B", Sent::Nothing, "",
     "*** Connect attempt cancelled\r\n" + kPrompt + kPrompt},
    {"pending connect again", State::ConnectPending, Transport::Tcp, "cmd:c q9xyz", Sent::Nothing,
     "", "*** Connection attempt already in progress\r\n" + kPrompt},
    {"pending other text", State::ConnectPending, Transport::Tcp, "cmd:hello", Sent::Nothing, "",
     "\r\n*** Not connected - type C <callsign> to connect\r\n" + kPrompt},
    {"session text", State::Session, Transport::Tcp, "hello there", Sent::IFrame, "hello there\r",
     "\r\n"},
    {"session prompt removed", State::Session, Transport::Tcp, "cmd: hello", Sent::IFrame,
     "hello\r", "\r\n"},
    {"session empty line sends lone CR", State::Session, Transport::Tcp, "", Sent::IFrame, "\r",
     "\r\n"},
    {"session B is text", State::Session, Transport::Tcp, "B", Sent::IFrame, "B\r", "\r\n"},
    {"session connect is text", State::Session, Transport::Tcp, "c n0call", Sent::IFrame,
     "c n0call\r", "\r\n"},
    {"session received tail joins typed text", State::Session, Transport::Tcp, "tail of textyes",
     Sent::IFrame, "tail of textyes\r", "\r\n"},
    {"disconnect pending", State::DisconnectPending, Transport::Tcp, "hello", Sent::Nothing, "",
     "*** Disconnect in progress\r\n\r\n"},
};

// One Station is shared by all members, so each test reads frames back from carrier.written and
// pane text from out.
class ConverseTable : public testing::TestWithParam<Row> {
  protected:
    FakeClock clock;
    FakeCarrier carrier;
    RecordingOutput out;
    Station s{Platform{.output = &out, .clock = &clock, .carrier = &carrier}};

    // Sets the link's state by flags alone, with no frame exchange, then enters the line; the
    // local callsign is always Q1AB here.
    void Enter(const Row& row) {
        s.links.MyCallsign = "Q1AB";
        s.links.transport = row.transport;
        if (row.state == State::ConnectPending) {
            s.link(0).RemoteCallsign = "N0CALL";
            // A pending connect is modeled by setting both ConnectPending and AwaitingUA, as if
            // the SABM went out and no answer has come yet.
            s.link(0).ConnectPending = s.link(0).AwaitingUA = true;
        }
        if (row.state == State::Session || row.state == State::DisconnectPending) {
            s.link(0).RemoteCallsign = "N0CALL";
            s.link(0).SessionActive = true;
            // Session and DisconnectPending differ only in this flag; both keep SessionActive set.
            s.link(0).DisconnectPending = row.state == State::DisconnectPending;
        }
        ConverseEnter(s, 0, row.lastLine);
    }
};

TEST_P(ConverseTable, SendsAndShows) {
    const Row& row = GetParam();
    Enter(row);
    EXPECT_EQ(out.All("converse"), row.shown);
    switch (row.sent) {
        case Sent::Nothing:
            EXPECT_TRUE(carrier.written.empty());
            break;
        case Sent::Sabm:
            ASSERT_EQ(carrier.written.size(), 1u);
            // In the KISS frame, byte 0 is the frame delimiter and byte 1 the KISS command,
            // followed by 7 destination and 7 source bytes. Index 16 is therefore the AX.25
            // control byte, which must be 0x3F for the SABM.
            EXPECT_EQ(carrier.written[0].at(16), 0x3F);
            break;
        case Sent::IFrame: {
            ASSERT_EQ(carrier.written.size(), 1u);
            const std::string frame = ToText(carrier.written[0]);
            // Only the tail is checked: the information field followed by the closing 0xC0
            // delimiter. Header bytes and sequence numbers do not matter here.
            EXPECT_TRUE(frame.ends_with(row.info + "\xC0")) << frame;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ConverseTable, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<Row>>);

class ConverseInput : public ConverseTable {};

TEST_F(ConverseInput, ConnectSetsTheRemoteCallsignInCapitals) {
    // Enter reads only the state, transport and typed line; the other Row fields are unused
    // outside the table test.
    Enter({"", State::Idle, Transport::Tcp, "cmd:c n0call-11", Sent::Sabm, "", ""});
    EXPECT_EQ(s.link(0).RemoteCallsign, "N0CALL-11");
    EXPECT_TRUE(s.link(0).ConnectPending);
}

// The callsign decodes from the remote's UA as Q1AB, which is the one called.
TEST_F(ConverseInput, ConnectWithSsidZeroAcceptsTheUaOfTheCallsignAlone) {
    // The local callsign is N0CALL here so that Q1AB can answer. The SABM's destination, decoded
    // from offset 0 of the unkissed frame, must already lack the -0.
    s.links.MyCallsign = "N0CALL";
    s.links.transport = Transport::Tcp;
    ConverseEnter(s, 0, "cmd:c q1ab-0");
    ASSERT_EQ(carrier.written.size(), 1u);
    EXPECT_EQ(DecodeCallsign(Unkiss(carrier.written[0]), 0), "Q1AB");
    // The answer comes from plain Q1AB. The session starts only because the remote callsign stored
    // by the connect equals it.
    ProcessAx25Frame(s.links, Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));
    EXPECT_TRUE(s.link(0).SessionActive);
    EXPECT_EQ(s.link(0).RemoteCallsign, "Q1AB");
}

// typed is entered after cmd:, path lists the expected digipeaters in frame order, and shown is
// the text between "Connecting to" and the dots.
struct PathForm {
    std::string typed;
    std::vector<std::string> path;
    std::string shown;
};

class ConnectThroughDigipeaters : public ConverseTable {};

TEST_F(ConnectThroughDigipeaters, EveryFormSendsTheSabmAlongThePath) {
    // The forms cover V and VIA in either case, commas, spaces or both between digipeaters, extra
    // spaces, SSIDs on the remote and on digipeaters, and the maximum of eight digipeaters.
    const PathForm forms[] = {
        {"c n0call v digi1,digi2", {"DIGI1", "DIGI2"}, "N0CALL via DIGI1,DIGI2"},
        {"C N0CALL VIA DIGI1 DIGI2", {"DIGI1", "DIGI2"}, "N0CALL via DIGI1,DIGI2"},
        {"c n0call-2 via digi1, digi2-7", {"DIGI1", "DIGI2-7"}, "N0CALL-2 via DIGI1,DIGI2-7"},
        {"c n0call V  relay", {"RELAY"}, "N0CALL via RELAY"},
        {"c n0call v d1 d2 d3 d4 d5 d6 d7 d8",
         {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"},
         "N0CALL via D1,D2,D3,D4,D5,D6,D7,D8"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.typed);
        // Each form must start from idle; without clearing ConnectPending, the second form would
        // be answered as a connection attempt already in progress.
        s.link(0).ConnectPending = false;
        carrier.written.clear();
        out.Clear();
        Enter({"", State::Idle, Transport::Tcp, "cmd:" + form.typed, Sent::Sabm, "", ""});
        EXPECT_EQ(out.All("converse"), "\r\n*** Connecting to " + form.shown + "...\r\n" + kPrompt);
        ASSERT_EQ(carrier.written.size(), 1u);
        // The remote is the first word of shown, e.g. N0CALL-2 from "N0CALL-2 via DIGI1,DIGI2-7".
        const std::string remote = form.shown.substr(0, form.shown.find(' '));
        // The whole KISS frame must match, byte for byte, a SABM command from Q1AB to the remote
        // carrying the path.
        EXPECT_EQ(ToHex(carrier.written[0]),
                  ToHex(Kiss(Via(Ax25(remote, "Q1AB", Marking::Command, 0x3F), form.path))));
    }
}

// In plain serial mode the line goes to the TNC as text. The prompt and outer spaces are removed
// and a CR is added, an empty line becomes a lone CR, and the pane shows only CR LF for each line.
TEST_F(ConverseInput, PlainSerialModeWritesTheLineAndCrToTheTnc) {
    s.serialLink.Mode = "normal";
    s.links.transport = Transport::Serial;
    carrier.serial = true;
    s.localView(0).LocalMailboxMode = true;  // not consulted on this path
    ConverseEnter(s, 0, "cmd: MYCALL N0CALL ");
    ConverseEnter(s, 0, "");
    EXPECT_EQ(carrier.serialText, (std::vector<std::string>{"MYCALL N0CALL\r", "\r"}));
    EXPECT_EQ(out.All("converse"), "\r\n\r\n");
}

// With the port closed nothing is written and the pane gets no output at all, not even the CR LF
// shown in the other cases.
TEST_F(ConverseInput, PlainSerialModeWithThePortClosedDoesNothing) {
    s.serialLink.Mode = "NORMAL";
    s.links.transport = Transport::Serial;
    carrier.serial = false;
    ConverseEnter(s, 0, "MYCALL N0CALL");
    EXPECT_TRUE(carrier.serialText.empty());
    EXPECT_TRUE(out.calls.empty());
}

// Both the COMMAND: and cmd: prompts are removed before the mailbox sees the line. Its b ends
// mailbox mode, the pane ends at the command prompt, and nothing goes on the air.
TEST_F(ConverseInput, MailboxViewGetsTheLineWithoutItsPromptsAndItsBLeavesToThePrompt) {
    s.localView(0).LocalMailboxMode = true;
    ConverseEnter(s, 0, "COMMAND: cmd: b");
    EXPECT_FALSE(s.localView(0).LocalMailboxMode);
    EXPECT_TRUE(out.All("converse").ends_with(kPrompt));
    EXPECT_TRUE(carrier.written.empty());
}

// A remote that takes nothing lets the queue fill: a line that would pass its
// limit is refused whole with a message, one that just fits still goes in.
TEST(ConverseSendQueue, LineBeyondTheLimitIsRefusedWhole) {
    const struct {
        const char* name;
        std::size_t length;  // of the last line, which goes with its CR
        bool queued;
    } rows[] = {{"fills the queue exactly", 19, true}, {"one byte too many", 20, false}};
    // Each row gets a fresh TestStation, so the queue starts empty.
    for (const auto& row : rows) {
        TestStation t;
        t.s.links.parameters.sendQueueBytes = 1024;
        t.Connect();
        // 200 bytes go out at once and wait for an RR that never comes.
        for (int i = 0; i < 4; ++i) SendConverseLine(t.s, 0, std::string(300, 'a'));
        // Four lines of 300 bytes plus a CR make 4 x 301 = 1204 bytes. With 200 already sent, 1004
        // stay queued, 20 below the 1024 limit.
        ASSERT_EQ(t.s.link(0).TxQueue.size(), 1004u);
        t.out.Clear();
        // 19 bytes plus the CR make 20 and fill the queue to exactly 1024. 20 bytes plus the CR
        // would make 1025, so that line is refused whole and none of it is queued.
        ConverseEnter(t.s, 0, std::string(row.length, 'b'));
        EXPECT_EQ(t.s.link(0).TxQueue.size(), row.queued ? 1024u : 1004u) << row.name;
        // An accepted line shows only its CR LF echo; a refused one shows the message before that
        // echo.
        EXPECT_EQ(t.out.All("converse"),
                  row.queued ? "\r\n" : "*** Send queue full (1 KB) - line not sent\r\n\r\n")
            << row.name;
    }
}
}  // namespace
