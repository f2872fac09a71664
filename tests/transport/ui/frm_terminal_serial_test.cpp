// The main window's serial controls on a real port (COM5 mapped to one end of
// a socat pair, the test playing the TNC on the other): the carrier toggle,
// typed lines in the plain-text mode, the four TNC set-up sequences with
// their pauses, the port closed during a pause, and the way through the
// serial configuration window and back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>

#include "setup/ui/frm_kzb_serial_config.h"
#include "setup/ui/frm_terminal_start.h"
#include "support/pty_peer.h"
#include "support/row_name.h"
#include "support/socat_pair.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

using namespace std::chrono_literals;

// Arrival times at the far end carry socat's relay delay, which can only make a
// byte late. Counted from the click, command k cannot arrive before k pauses
// have passed, whatever the delay; the gap between two arrivals shrinks when
// the earlier one is held up, so it is checked only loosely, to show that each
// pause falls between its commands rather than all before the first.
constexpr auto kRelayDelayAllowed = 200ms;

class SerialWindowTest : public TerminalFixture {
  protected:
    SerialWindowTest() {
        settings.Save("SerialDevices", "COM5", pair.a().string());
        WriteInProgramFolder("PortNumber.txt", "COM5\r\n");
        WriteInProgramFolder("BaudNumber.txt", "9600\r\n");
        Load();
        frm->TxtCallsign->setText(QStringLiteral("n0call-7"));
    }
    std::string Converse() const { return frm->TxtConverse->Text(); }
    void Type(const QString& text) {
        QTest::keyClicks(frm->TxtConverse, text);
        QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    }

    SocatPair pair{folder.path()};
    PtyPeer tnc{pair.b()};
};

TEST_F(SerialWindowTest, ToggleOpensAndClosesThePort) {
    s->out().AppendConverseText("old text");
    frm->cmdConnectSerial->click();
    ASSERT_TRUE(qs->carrier.MSComm1.IsOpen())
        << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text);
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial ON"));
    EXPECT_TRUE(frm->CmdConnectTCP->isHidden());
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM5 @ 9600"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Serial COM5 @ 9600 Open"));
    EXPECT_EQ(Converse(), "*** Serial COM5 @ 9600 open\r\n\r\ncmd:");
    EXPECT_EQ(s->conn.MyCallsign, "N0CALL-7");

    frm->cmdConnectSerial->click();
    EXPECT_FALSE(qs->carrier.MSComm1.IsOpen());
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial OFF"));
    EXPECT_FALSE(frm->CmdConnectTCP->isHidden());
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    EXPECT_EQ(s->window.ActiveTransport, "");
}

TEST_F(SerialWindowTest, FailedOpeningKeepsTheButtons) {
    WriteInProgramFolder("PortNumber.txt", "COM\r\n");
    frm->cmdConnectSerial->click();
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Connect Serial TNC"));
    EXPECT_FALSE(frm->CmdConnectTCP->isHidden());
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM"));
}

TEST_F(SerialWindowTest, PlainTextModeTalksToTheTncsInterpreter) {
    WriteInProgramFolder("SerialMode.txt", "NORMAL\r\n");
    frm->cmdConnectSerial->click();
    tnc.Send("\r\ncmd:");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Converse().ends_with("open\r\n\r\ncmd:\r\ncmd:"); }));
    Type(QStringLiteral("MYCALL N0CALL"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tnc.Received() == "MYCALL N0CALL\r"; }))
        << tnc.Received();
    tnc.Send("MYCALL was NOCALL\r\ncmd:");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Converse().ends_with("cmd:MYCALL N0CALL\r\nMYCALL was NOCALL\r\ncmd:");
    })) << Converse();
}

struct SetupRow {
    const char* name;
    const char* tnc;
    std::vector<std::string> commands;
    const char* message;
};

const SetupRow kSetups[] = {
    {"TH-D7",
     "Kenwood TH-D7 Portable",
     {"MYCALL N0CALL-7\r", "KISS ON\r", "RESTART\r"},
     "*** TH-D7 KISS setup sequence sent"},
    {"TM-D700",
     "Kenwood TM-D700",
     {"MYCALL N0CALL-7\r", "KISS ON\r", "RESTART\r"},
     "*** Kenwood TM-D700 switched to KISS mode"},
    {"Kantronics",
     "Kantronics KPC Series",
     {"MYCALL N0CALL-7\r", "INTFACE KISS\r", "RESET\r"},
     "*** Kantronics KPC Series switched to KISS mode"},
    {"MFJ",
     "MFJ-1270C / 1274C",
     {"MYCALL N0CALL-7\r", "KISS ON\r", "RESTART\r"},
     "*** MFJ-1270C / 1274C switched to KISS mode"},
};

class TncSetupSequence : public SerialWindowTest, public testing::WithParamInterface<SetupRow> {};

TEST_P(TncSetupSequence, CommandsArriveWithTheirPausesAndAnswersVanish) {
    const SetupRow& row = GetParam();
    frm->cmdConnectSerial->click();
    ASSERT_TRUE(qs->carrier.MSComm1.IsOpen());
    tnc.AnswerEachLine("\r\nOK\r\ncmd:");
    frm->CboTNC->setCurrentText(QString::fromLatin1(row.tnc));
    const auto before = s->kiss.KissRxCount;
    const std::string opened = Converse();
    const auto clicked = PtyPeer::Clock::now();
    frm->Cmdsetkiss->click();
    const auto done = PtyPeer::Clock::now();

    const auto arrivals = tnc.Arrivals();
    std::string received;
    std::vector<PtyPeer::Clock::time_point> starts;
    for (const auto& a : arrivals) {
        if (received.empty() || received.back() == '\r') starts.push_back(a.at);
        received += a.bytes;
    }
    EXPECT_EQ(received, row.commands[0] + row.commands[1] + row.commands[2]);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GE(starts[1] - clicked, 500ms);
    EXPECT_GE(starts[2] - clicked, 1000ms);
    EXPECT_GE(done - clicked, 2500ms);
    EXPECT_GE(starts[1] - starts[0], 500ms - kRelayDelayAllowed);
    EXPECT_GE(starts[2] - starts[1], 500ms - kRelayDelayAllowed);
    EXPECT_GE(done - starts[2], 1500ms - kRelayDelayAllowed);
    EXPECT_EQ(Converse(), opened + "\r\n" + row.message + "\r\n\r\ncmd:");
    EXPECT_EQ(s->kiss.KissRxCount, before);
    EXPECT_TRUE(frm->Timer1->isActive());

    tnc.Send(std::string("\xC0\x00", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->kiss.KissRxCount == before + 2; }));
}

INSTANTIATE_TEST_SUITE_P(SerialWindow, TncSetupSequence, testing::ValuesIn(kSetups),
                         RowName<testing::TestParamInfo<SetupRow>>);

TEST_F(SerialWindowTest, PortClosedDuringAPauseTakesTheFailurePath) {
    frm->cmdConnectSerial->click();
    const std::string opened = Converse();
    QTimer::singleShot(200, frm.get(), [this] { frm->cmdConnectSerial->click(); });
    frm->Cmdsetkiss->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Unable to set TNC into KISS mode.\r\n\r\nError " +
                                         std::to_string(QSerialPort::NotOpenError) +
                                         ": The serial port is not open.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    EXPECT_TRUE(frm->Timer1->isActive());
    EXPECT_EQ(tnc.Received(), "MYCALL N0CALL-7\r");
    EXPECT_EQ(Converse(), opened + "*** Serial port closed\r\n");
}

TEST_F(SerialWindowTest, SetupRefusesAClosedPort) {
    frm->Cmdsetkiss->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Open the serial port first.");
    EXPECT_TRUE(frm->Timer1->isActive());
}

frmKZBserialconfig* OpenSerialWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* config = qobject_cast<frmKZBserialconfig*>(w); config && config->isVisible())
            return config;
    return nullptr;
}

TEST_F(SerialWindowTest, SerialPortSetupAndBackThroughTheStartWindow) {
    FrmTerminalStart start(*s, *frm, [] {});
    frm->show();
    frm->Cmdserialport->click();
    EXPECT_FALSE(frm->isVisible());
    frmKZBserialconfig* config = OpenSerialWindow();
    ASSERT_NE(config, nullptr);
    config->Cbobaud->setCurrentText(QStringLiteral("4800"));
    config->Cmdok->click();
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM5 @ 4800"));
    EXPECT_FALSE(frm->isVisible());
    start.CmdEnter->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("Port: COM5"));

    frm->Cmdserialport->click();
    config = OpenSerialWindow();
    ASSERT_NE(config, nullptr);
    config->cmdreset->click();
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("No Port Open"));
    config->CmdCancel->click();
    start.CmdEnter->click();
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("No Port Open"));
}

}  // namespace
