// MSComm1 on QSerialPort against a socat pseudo-terminal pair, the test
// playing the TNC on the far end: settings applied, bytes both ways, the
// receive threshold silencing the receive handler, and the failures a caller
// reports.
#include "platform/qt/qt_serial_port.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/pty_peer.h"
#include "support/socat_pair.h"
#include "support/temp_folder.h"

namespace {

class QtSerialPortTest : public testing::Test {
  protected:
    SerialSettings Settings(const std::string& baud, FlowControl flow) const {
        return {pair.a().string(), baud, flow, false, true};
    }

    TempFolder dir;
    SocatPair pair{dir.path()};
    PtyPeer tnc{pair.b()};
    QtSerialPort port;
};

TEST_F(QtSerialPortTest, OpensWithTheLineSettingsOfEveryListedRate) {
    const struct {
        const char* baud;
        FlowControl flow;
        QSerialPort::FlowControl qt;
    } rows[] = {{"1200", FlowControl::None, QSerialPort::NoFlowControl},
                {"9600", FlowControl::RtsCts, QSerialPort::HardwareControl},
                {"14400", FlowControl::XonXoff, QSerialPort::SoftwareControl},
                {"115200", FlowControl::None, QSerialPort::NoFlowControl}};
    for (const auto& row : rows) {
        ASSERT_FALSE(port.Open(Settings(row.baud, row.flow))) << row.baud;
        EXPECT_TRUE(port.IsOpen());
        EXPECT_EQ(port.port().baudRate(), std::stoi(row.baud));
        EXPECT_EQ(port.port().flowControl(), row.qt);
        EXPECT_EQ(port.port().dataBits(), QSerialPort::Data8);
        EXPECT_EQ(port.port().parity(), QSerialPort::NoParity);
        EXPECT_EQ(port.port().stopBits(), QSerialPort::OneStop);
    }
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(QtSerialPortTest, BytesGoBothWaysAndTheThresholdSilencesTheHandler) {
    int events = 0;
    port.SetReceiveHandler([&] { ++events; });
    ASSERT_FALSE(port.Open(Settings("9600", FlowControl::None)));
    ASSERT_FALSE(port.Write({0xC0, 0x00, 0x41, 0xC0}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tnc.Received() == std::string("\xC0\x00\x41\xC0", 4); }));

    tnc.Send("cmd:");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events > 0; }));
    EXPECT_EQ(ToText(port.ReadAll()), "cmd:");

    port.SetReceiveThreshold(0);
    const int before = events;
    tnc.Send("answer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.BytesWaiting() == 6; }));
    EXPECT_EQ(events, before);
    EXPECT_FALSE(port.ClearReceiveBuffer());
    EXPECT_EQ(port.BytesWaiting(), 0);

    // Reopened while silenced: events come again.
    ASSERT_FALSE(port.Open(Settings("9600", FlowControl::None)));
    tnc.Send("again");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events > before; }));
}

TEST_F(QtSerialPortTest, FailuresComeBackWithCodeAndDescription) {
    const SerialError badBaud = port.Open(Settings("fast", FlowControl::None));
    EXPECT_TRUE(badBaud);
    EXPECT_EQ(badBaud.description, "Invalid baud rate: fast");
    EXPECT_FALSE(port.IsOpen());

    const SerialError missing = port.Open({(dir.path() / "none").string(), "9600"});
    EXPECT_EQ(missing.code, QSerialPort::DeviceNotFoundError) << missing.description;

    const SerialError closed = port.Write(ToBytes("X\r"));
    EXPECT_EQ(closed.code, QSerialPort::NotOpenError);
    EXPECT_EQ(closed.description, "The serial port is not open.");
    EXPECT_EQ(port.ClearReceiveBuffer().code, QSerialPort::NotOpenError);
}

}  // namespace
