// The serial carrier's logic on a fake port: the refusals in the order the
// operator meets them, the settings each handshake and mode file gives, what
// an opening shows, closing, and the receive event in both modes.
#include "transport/serial_link.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "station/station.h"
#include "support/fake_serial_port.h"
#include "support/fakes.h"
#include "support/row_name.h"
#include "support/temp_folder.h"

namespace {

// Fixture with no clock: a station on the fake port whose program folder is a temporary folder.
class SerialLinkTest : public testing::Test {
  protected:
    // Files written in the program folder, by name.
    void Files(const std::map<std::string, std::string>& files) {
        for (const auto& [name, content] : files) dir.Write(name, content);
    }
    // The full path string of a file in the program folder.
    std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }

    TempFolder dir;
    RecordingOutput output;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    FakeSerialPort port;
    Station s{
        Platform{
            .output = &output, .dialogs = &dialogs, .userSettings = &settings, .serial = &port},
        dir.path()};
};

// The fewest files that open the port; with no handshake file, the flow control is RTS/CTS.
const std::map<std::string, std::string> kComplete = {{"PortNumber.txt", "COM3\r\n"},
                                                      {"BaudNumber.txt", "9600\r\n"}};

// One refusal: the files present, whether the probe finds the device, and the single box expected.
struct RefusalRow {
    const char* name;
    std::map<std::string, std::string> files;
    bool available;
    std::string message;  // "{dir}" stands for the program folder
    MessageIcon icon;
};

// Rows follow the order of the checks: the port file, the availability of the port before the baud
// file is read (that row has no baud file), then the baud file, then the handshake. COM70000 is
// refused even though ComPortNumberOf reads it as 70000. A zero-length handshake file defaults to
// RTS/CTS, but a line of spaces is refused.
const RefusalRow kRefusals[] = {
    {"port file missing",
     {},
     true,
     "PortNumber.txt not found at:\r\n{dir}/PortNumber.txt",
     MessageIcon::Error},
    {"port file of zero length",
     {{"PortNumber.txt", ""}},
     true,
     "No COM port has been selected.",
     MessageIcon::Warning},
    {"port file blank line",
     {{"PortNumber.txt", "  \r\n"}},
     true,
     "No COM port has been selected.",
     MessageIcon::Warning},
    {"COM alone",
     {{"PortNumber.txt", "COM\r\n"}},
     true,
     "Invalid COM port: COM",
     MessageIcon::Error},
    {"port zero",
     {{"PortNumber.txt", "COM0\r\n"}},
     true,
     "Invalid COM port: COM0",
     MessageIcon::Error},
    {"port beyond 16 bits",
     {{"PortNumber.txt", "COM70000\r\n"}},
     true,
     "Invalid COM port: COM70000",
     MessageIcon::Error},
    {"unavailable before the baud file is read",
     {{"PortNumber.txt", "com4\r\n"}},
     false,
     "COM4 is not available.\r\nTNC may be powered off or disconnected.",
     MessageIcon::Error},
    {"baud file missing",
     {{"PortNumber.txt", "COM3\r\n"}},
     true,
     "BaudNumber.txt not found at:\r\n{dir}/BaudNumber.txt\r\n\r\nPlease select a baud rate first.",
     MessageIcon::Error},
    {"baud file empty",
     {{"PortNumber.txt", "COM3\r\n"}, {"BaudNumber.txt", ""}},
     true,
     "No baud rate has been selected.\r\nPlease select a baud rate first.",
     MessageIcon::Warning},
    {"unknown handshake",
     {{"PortNumber.txt", "COM3\r\n"},
      {"BaudNumber.txt", "9600\r\n"},
      {"HandshakeNumber.txt", "DTR\r\n"}},
     true,
     "Unknown handshake setting: DTR",
     MessageIcon::Warning},
    {"blank handshake line",
     {{"PortNumber.txt", "COM3\r\n"},
      {"BaudNumber.txt", "9600\r\n"},
      {"HandshakeNumber.txt", " \r\n"}},
     true,
     "Unknown handshake setting: ",
     MessageIcon::Warning},
};

class SerialRefusals : public SerialLinkTest, public testing::WithParamInterface<RefusalRow> {};

TEST_P(SerialRefusals, ShowOneMessageAndOpenNothing) {
    const RefusalRow& row = GetParam();
    Files(row.files);
    port.available = row.available;
    // The callsign is trimmed and capitalised before any file is read, so MyCallsign is set even
    // when the opening is refused.
    const bool open = SwitchSerialOn(s, " q1ab-7 ");
    EXPECT_EQ(s.links.MyCallsign, "Q1AB-7");
    std::string expected = row.message;
    // Only the first "{dir}" is replaced, and each row holds at most one.
    if (const auto at = expected.find("{dir}"); at != std::string::npos)
        expected.replace(at, 5, dir.path().string());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, expected);
    EXPECT_EQ(dialogs.boxes[0].icon, row.icon);
    EXPECT_FALSE(open);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_FALSE(s.serialLink.On);
    EXPECT_EQ(s.links.transport, Transport::None);
}

// RowName gives each instance its test name.
INSTANTIATE_TEST_SUITE_P(SerialLink, SerialRefusals, testing::ValuesIn(kRefusals),
                         RowName<testing::TestParamInfo<RefusalRow>>);

// Callsign refusals come before any file or probe, so nothing is probed and MyCallsign stays
// empty. Their boxes have no icon, unlike the file refusals.
TEST_F(SerialLinkTest, NoCallsignStopsBeforeAnyFile) {
    const std::pair<std::string, std::string> rows[] = {
        {"   ", "Enter your callsign first."},
        {"Enter Station Call", "Enter your callsign first."},
        {"N0CALL-16", "Invalid callsign N0CALL-16: the SSID after - must be 0 to 15."}};
    for (const auto& [box, message] : rows) {
        dialogs.boxes.clear();
        EXPECT_FALSE(SwitchSerialOn(s, box));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, message);
        EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::None);
        EXPECT_TRUE(port.probed.empty());
        EXPECT_TRUE(s.links.MyCallsign.empty());
    }
}

// The port box shows the line before any box about it comes up.
TEST_F(SerialLinkTest, PortTextShowsOnceTheLineIsRead) {
    std::vector<std::string> shownBeforeBox;
    // The hook records the port pane's lines at the moment each box appears.
    dialogs.onShow = [&] { shownBeforeBox = output.Of("port"); };
    Files({{"PortNumber.txt", "COM\r\n"}});
    SwitchSerialOn(s, "Q1AB");
    // The bare "COM" line is shown before its invalid-port box.
    EXPECT_EQ(shownBeforeBox, std::vector<std::string>{"COM"});
    Files({{"PortNumber.txt", "COM4\r\n"}});
    port.available = false;
    SwitchSerialOn(s, "Q1AB");
    // The output is not cleared, so the second switch-on adds "COM4", which is shown before the
    // unavailable box.
    EXPECT_EQ(shownBeforeBox, (std::vector<std::string>{"COM", "COM4"}));
}

// ConnectSerial takes the port number directly and skips the port file. Zero and negative numbers
// get their own error.
TEST_F(SerialLinkTest, ConnectSerialRefusesPortNumbersNotAboveZero) {
    for (int n : {0, -1}) {
        dialogs.boxes.clear();
        EXPECT_FALSE(ConnectSerial(s, n));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, "Invalid COM port number.");
        EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    }
}

TEST_F(SerialLinkTest, OpeningShowsThePortEverywhere) {
    Files(kComplete);
    EXPECT_TRUE(SwitchSerialOn(s, "Q1AB"));
    EXPECT_TRUE(dialogs.boxes.empty());
    // The port pane is written twice: with the line as read, then with the baud added once the
    // port is open.
    EXPECT_EQ(output.Of("port"), (std::vector<std::string>{"COM3", "COM3 @ 9600"}));
    EXPECT_TRUE(s.serialLink.On);
    EXPECT_EQ(s.links.transport, Transport::Serial);
    EXPECT_EQ(output.LastStatus(), "Serial COM3 @ 9600 Open");
    EXPECT_EQ(output.All("converse"), "*** Serial COM3 @ 9600 open\r\n\r\ncmd:");
    ASSERT_EQ(port.opened.size(), 1u);
    // With no stored device, COM3 opens /dev/ttyS2.
    EXPECT_EQ(port.opened[0].device, "/dev/ttyS2");
    EXPECT_EQ(port.opened[0].baud, "9600");
}

TEST_F(SerialLinkTest, TheComNameOpensTheDeviceStoredForIt) {
    Files(kComplete);
    // A device stored under the COM name replaces the default, for both the probe and the opening.
    settings.Save("SerialDevices", "COM3", "/dev/ttyUSB0");
    SwitchSerialOn(s, "Q1AB");
    EXPECT_EQ(port.probed, std::vector<std::string>{"/dev/ttyUSB0"});
    ASSERT_EQ(port.opened.size(), 1u);
    EXPECT_EQ(port.opened[0].device, "/dev/ttyUSB0");
}

// Each row checks the flow control and RTS; DTR is set in every row. Reading is trimmed and
// ignores case, and a missing or empty file gives RTS/CTS.
TEST_F(SerialLinkTest, HandshakeFileGivesFlowControlAndLines) {
    const struct {
        const char* content;  // nullptr: no file
        FlowControl flow;
        bool rts;
    } rows[] = {
        {nullptr, FlowControl::RtsCts, true},          {"", FlowControl::RtsCts, true},
        {"xon/xoff\r\n", FlowControl::XonXoff, false}, {" none \r\n", FlowControl::None, false},
        {"HARDWARE\r\n", FlowControl::RtsCts, true},   {"rts/cts\r\n", FlowControl::RtsCts, true}};
    for (const auto& row : rows) {
        // The file from the previous row is removed, so a row with no content really has no file.
        std::filesystem::remove(dir / "HandshakeNumber.txt");
        Files(kComplete);
        if (row.content) Files({{"HandshakeNumber.txt", row.content}});
        // Cleared so each row checks only its own opening.
        port.opened.clear();
        ConnectSerial(s, 3);
        const char* name = row.content ? row.content : "missing";
        ASSERT_EQ(port.opened.size(), 1u) << name;
        EXPECT_EQ(port.opened[0].flow, row.flow) << name;
        EXPECT_EQ(port.opened[0].rts, row.rts) << name;
        EXPECT_TRUE(port.opened[0].dtr) << name;
    }
}

// Only "normal", trimmed and in any case, gives NORMAL; no file or any other word gives KISS.
TEST_F(SerialLinkTest, ModeFileChoosesNormalOnlyForNormal) {
    const struct {
        const char* content;
        const char* mode;
    } rows[] = {{nullptr, "KISS"},
                {" normal \r\n", "NORMAL"},
                {"ascii\r\n", "KISS"},
                {"Terminal\r\n", "KISS"}};
    for (const auto& row : rows) {
        std::filesystem::remove(dir / "SerialMode.txt");
        Files(kComplete);
        if (row.content) Files({{"SerialMode.txt", row.content}});
        ConnectSerial(s, 3);
        EXPECT_EQ(s.serialLink.Mode, row.mode) << (row.content ? row.content : "missing");
    }
}

TEST_F(SerialLinkTest, APlatformFailureLeavesTheLinkClosed) {
    Files(kComplete);
    port.openError = {2, "Permission denied"};
    // Transport is preset to Serial to show that a failed open resets it to None.
    s.links.transport = Transport::Serial;
    EXPECT_FALSE(SwitchSerialOn(s, "Q1AB"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The box quotes the platform's description of the error.
    EXPECT_EQ(dialogs.boxes[0].text, "Serial connect error: Permission denied");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(s.links.transport, Transport::None);
    EXPECT_FALSE(s.serialLink.On);
}

TEST_F(SerialLinkTest, ClosingKeepsTheModeAndSaysSo) {
    Files(kComplete);
    Files({{"SerialMode.txt", "NORMAL\r\n"}});
    SwitchSerialOn(s, "Q1AB");
    output.Clear();
    EXPECT_TRUE(SwitchSerialOff(s));
    EXPECT_FALSE(port.open);
    EXPECT_FALSE(s.serialLink.On);
    EXPECT_EQ(s.links.transport, Transport::None);
    // Closing leaves the mode as it was, so the next opening does not need to read it again.
    EXPECT_EQ(s.serialLink.Mode, "NORMAL");
    EXPECT_EQ(output.LastStatus(), "Ready");
    EXPECT_EQ(output.All("converse"), "*** Serial port closed\r\n");
}

// While a channel has a session, switching off returns false and leaves the port, the flag and the
// transport as they were.
TEST_F(SerialLinkTest, ClosingDuringASessionDisconnectsAndKeepsThePortOpen) {
    Files(kComplete);
    SwitchSerialOn(s, "Q1AB");
    s.link(0).SessionActive = true;
    EXPECT_FALSE(SwitchSerialOff(s));
    EXPECT_TRUE(port.open);
    EXPECT_TRUE(s.serialLink.On);
    EXPECT_EQ(s.links.transport, Transport::Serial);
}

TEST_F(SerialLinkTest, NormalModeShowsWhatArrivesUnfiltered) {
    // The receive event reads the port input directly, with no switch-on. A lowercase "normal" is
    // still normal mode.
    s.serialLink.Mode = "normal";
    port.input = ToBytes("\r\nKPC-3 Plus\r\n\xA9 1997\r\ncmd:");
    MSComm1_OnComm(s);
    // Every byte is shown unchanged, including the high byte, and the KISS count stays at zero.
    EXPECT_EQ(output.All("converse"), "\r\nKPC-3 Plus\r\n\xA9 1997\r\ncmd:");
    EXPECT_EQ(s.links.kiss.KissRxCount, 0);
}

// Each CR LF, lone CR and lone LF is one line break in the pane.
std::string AsThePaneBreaksLines(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        lines += text[i] == '\r' ? '\n' : text[i];
        if (pair) ++i;
    }
    return lines;
}

// Every split point from 1 to size-1 cuts the banner into two reads. Comparing after normalising
// shows that a CR LF split across reads does not become two breaks.
TEST_F(SerialLinkTest, NormalModeReadsCutAnywhereShowTheSameLines) {
    s.serialLink.Mode = "NORMAL";
    const std::string banner = "\r\nKPC-3 Plus\r\n\r\ncmd:";
    for (std::size_t cut = 1; cut < banner.size(); ++cut) {
        output.Clear();
        port.input = ToBytes(banner.substr(0, cut));
        MSComm1_OnComm(s);
        port.input = ToBytes(banner.substr(cut));
        MSComm1_OnComm(s);
        EXPECT_EQ(AsThePaneBreaksLines(output.All("converse")), "\nKPC-3 Plus\n\ncmd:")
            << "cut at " << cut;
    }
}

// A TNC that ends its lines with LF CR shows no blank line after each, however
// the reads cut them; its own blank lines stay.
TEST_F(SerialLinkTest, NormalModePairsOfLineEndsAreOneLineBreak) {
    // Each row's reads go into one pane, and the result is compared line for line after
    // normalising.
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string lines;
    } rows[] = {
        {"LF CR lines", {"cmd:\n\rMYCALL N0CALL\n\rcmd:"}, "cmd:\nMYCALL N0CALL\ncmd:"},
        {"LF CR cut between reads", {"one\n", "\rtwo\n", "\r"}, "one\ntwo\n"},
        {"blank line of LF CR pairs", {"one\n\r\n\rtwo"}, "one\n\ntwo"},
        {"blank line of CR LF pairs cut", {"one\r\n\r", "\ntwo"}, "one\n\ntwo"},
        {"lone CR and lone LF", {"a\rb\nc"}, "a\nb\nc"},
    };
    s.serialLink.Mode = "NORMAL";
    for (const auto& row : rows) {
        output.Clear();
        for (const std::string& read : row.reads) {
            port.input = ToBytes(read);
            MSComm1_OnComm(s);
        }
        EXPECT_EQ(AsThePaneBreaksLines(output.All("converse")), row.lines) << row.name;
    }
}

TEST_F(SerialLinkTest, KissModeFillsTheBufferAndShowsNothing) {
    // An empty mode counts as KISS.
    for (const char* mode : {"KISS", ""}) {
        output.Clear();
        s.serialLink.Mode = mode;
        const auto before = s.links.kiss.KissRxCount;
        port.input = {0xC0, 0x00, 0x41, 0xC0};
        MSComm1_OnComm(s);
        // The count grows by the 4 bytes read, and nothing at all is output.
        EXPECT_EQ(s.links.kiss.KissRxCount, before + 4) << mode;
        EXPECT_TRUE(output.calls.empty());
    }
}

TEST(ComPortNumberOf, ReadsTheNumberAfterCom) {
    const struct {
        const char* text;
        double number;
    } rows[] = {{"COM3", 3}, {"com4", 4},      {"COM", 0},    {"COM 12", 12},
                {"COMx", 0}, {"COM3.5", 4},    {"COM2.5", 2}, {"COM-3", -3},
                {"7", 7},    {"COM1COM2", 12}, {"COM9x", 9},  {"COM70000", 70000}};
    for (const auto& row : rows) EXPECT_EQ(ComPortNumberOf(row.text), row.number) << row.text;
}

}  // namespace
