// The serial carrier on a real port: QSerialPort on one end of a socat pair
// that COM5 is mapped to, the test playing the TNC on the other end. Settings
// files in, what opened (or the one message) out; the plain-text mode showing
// a TNC's banner exactly as sent; KISS bytes going to the buffer; the port
// telling that its device went away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <map>

#include "platform/qt/qt_serial_port.h"
#include "station/station.h"
#include "support/fakes.h"
#include "support/pty_peer.h"
#include "support/row_name.h"
#include "support/socat_pair.h"
#include "support/temp_folder.h"
#include "transport/serial_link.h"

namespace {

class SerialPtyTest : public testing::Test {
  protected:
    SerialPtyTest() {
        settings.Save("SerialDevices", "COM5", pair.a().string());
        port.SetReceiveHandler([this] { MSComm1_OnComm(s); });
        dir.Write("prog/PortNumber.txt", "COM5\r\n");
        dir.Write("prog/BaudNumber.txt", "9600\r\n");
    }
    void Files(const std::map<std::string, std::string>& files) {
        for (const auto& [name, content] : files) dir.Write("prog/" + name, content);
    }

    TempFolder dir;
    SocatPair pair{dir.path()};
    PtyPeer tnc{pair.b()};
    RecordingOutput output;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    QtSerialPort port;
    Station s{
        Platform{
            .output = &output, .dialogs = &dialogs, .userSettings = &settings, .serial = &port},
        dir.path() / "prog"};
};

struct OpeningRow {
    const char* name;
    std::map<std::string, std::string> files;
    QSerialPort::FlowControl flow;  // when it opens
    const char* mode;               // when it opens
    const char* message;            // when it does not
};

const OpeningRow kOpenings[] = {
    {"handshake missing", {}, QSerialPort::HardwareControl, "KISS", ""},
    {"handshake xon/xoff",
     {{"HandshakeNumber.txt", "xon/xoff\r\n"}},
     QSerialPort::SoftwareControl,
     "KISS",
     ""},
    {"handshake DTR",
     {{"HandshakeNumber.txt", "DTR\r\n"}},
     {},
     "",
     "Unknown handshake setting: DTR"},
    {"mode normal with blanks",
     {{"SerialMode.txt", " normal \r\n"}},
     QSerialPort::HardwareControl,
     "NORMAL",
     ""},
    {"mode ascii", {{"SerialMode.txt", "ascii\r\n"}}, QSerialPort::HardwareControl, "KISS", ""},
    {"mode Terminal",
     {{"SerialMode.txt", "Terminal\r\n"}},
     QSerialPort::HardwareControl,
     "KISS",
     ""},
    {"port file empty", {{"PortNumber.txt", ""}}, {}, "", "No COM port has been selected."},
    {"COM alone", {{"PortNumber.txt", "COM\r\n"}}, {}, "", "Invalid COM port: COM"},
    {"baud file empty",
     {{"BaudNumber.txt", ""}},
     {},
     "",
     "No baud rate has been selected.\r\nPlease select a baud rate first."},
};

class SerialOpenings : public SerialPtyTest, public testing::WithParamInterface<OpeningRow> {};

TEST_P(SerialOpenings, OpenAsTheFilesSay) {
    const OpeningRow& row = GetParam();
    Files(row.files);
    const bool opened = SwitchSerialOn(s, "Q1AB");
    EXPECT_EQ(opened, port.IsOpen());
    if (*row.message) {
        EXPECT_FALSE(opened);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, row.message);
        return;
    }
    ASSERT_TRUE(opened) << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text);
    EXPECT_EQ(port.port().flowControl(), row.flow);
    EXPECT_EQ(port.port().baudRate(), 9600);
    EXPECT_EQ(s.serialLink.Mode, row.mode);
}

INSTANTIATE_TEST_SUITE_P(SerialPty, SerialOpenings, testing::ValuesIn(kOpenings),
                         RowName<testing::TestParamInfo<OpeningRow>>);

TEST_F(SerialPtyTest, MissingFilesNameThePathTried) {
    std::filesystem::remove(dir / "prog/BaudNumber.txt");
    SwitchSerialOn(s, "Q1AB");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "BaudNumber.txt not found at:\r\n" +
                                         (dir.path() / "prog/BaudNumber.txt").string() +
                                         "\r\n\r\nPlease select a baud rate first.");
    std::filesystem::remove(dir / "prog/PortNumber.txt");
    SwitchSerialOn(s, "Q1AB");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text,
              "PortNumber.txt not found at:\r\n" + (dir.path() / "prog/PortNumber.txt").string());
}

TEST_F(SerialPtyTest, APortHeldByAnotherProgramIsRefusedFirst) {
    std::filesystem::remove(dir / "prog/BaudNumber.txt");
    const int held = open(pair.a().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    SwitchSerialOn(s, "Q1AB");
    close(held);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "COM5 is not available.\r\nTNC may be powered off or disconnected.");
    EXPECT_FALSE(port.IsOpen());
}

// Line for line as sent: its LF CR is one line end, as its CR LF is.
TEST_F(SerialPtyTest, NormalModeShowsTheBannerLineForLine) {
    Files({{"SerialMode.txt", "NORMAL\r\n"}});
    ASSERT_TRUE(SwitchSerialOn(s, "Q1AB"));
    output.Clear();
    tnc.Send("\r\nKANTRONICS KPC-3 PLUS\r\n(C) 1997\n\rcmd:");
    const std::string shown = "\r\nKANTRONICS KPC-3 PLUS\r\n(C) 1997\r\ncmd:";
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.All("converse") == shown; }))
        << output.All("converse");
    EXPECT_EQ(s.links.kiss.KissRxCount, 0);
}

TEST_F(SerialPtyTest, KissModeBytesWaitInTheBuffer) {
    ASSERT_TRUE(SwitchSerialOn(s, "Q1AB"));
    output.Clear();
    tnc.Send(std::string("\xC0\x00\x41\x42", 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.links.kiss.KissRxCount == 4; }));
    EXPECT_TRUE(output.calls.empty());
}

// The far end gone, as when socat, the radio behind the line, ends.
TEST(SerialPortLost, OnceTheDeviceGoesAndNotAfterClosing) {
    TempFolder dir;
    auto pair = std::make_unique<SocatPair>(dir.path());
    QtSerialPort port;
    ASSERT_FALSE(port.Open({.device = pair->a().string(), .baud = "9600"}));
    QTest::qWait(100);
    EXPECT_FALSE(port.Lost());
    pair.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.Lost(); }, 2000));
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    EXPECT_FALSE(port.Lost());
}

}  // namespace
