// The main window's serial controls on a real port (COM5 mapped to one end of
// a socat pair, the test playing the TNC on the other): the carrier toggle,
// typed lines and the beacon in the plain-text mode, the four TNC set-up
// sequences with their pauses, the port closed or the window gone during a
// pause, and the way through the serial configuration window and back. Beside
// it a local server plays the sound modem, for what both carriers share: a
// pending connect attempt ended with its carrier, and a window closed and
// entered again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "link/connection.h"
#include "link/service_tick.h"
#include "setup/modem_settings.h"
#include "setup/ui/frm_kzb_serial_config.h"
#include "setup/ui/frm_terminal_start.h"
#include "station/station_tick.h"
#include "support/hex.h"
#include "support/pty_peer.h"
#include "support/row_name.h"
#include "support/socat_pair.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/beacon.h"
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
    s->out().AppendConverseText(0, "old text");
    frm->cmdConnectSerial->click();
    ASSERT_TRUE(qs->carrier.MSComm1.IsOpen())
        << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text);
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial ON"));
    EXPECT_TRUE(frm->CmdConnectTCP->isHidden());
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM5 @ 9600"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Serial COM5 @ 9600 Open"));
    EXPECT_EQ(Converse(), "*** Serial COM5 @ 9600 open\r\n\r\ncmd:");
    EXPECT_EQ(s->links.MyCallsign, "N0CALL-7");

    frm->cmdConnectSerial->click();
    EXPECT_FALSE(qs->carrier.MSComm1.IsOpen());
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial OFF"));
    EXPECT_FALSE(frm->CmdConnectTCP->isHidden());
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    EXPECT_EQ(s->links.transport, Transport::None);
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
    const auto before = s->links.kiss.KissRxCount;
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
    EXPECT_EQ(s->links.kiss.KissRxCount, before);
    EXPECT_TRUE(frm->Timer1->isActive());

    tnc.Send(std::string("\xC0\x00", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->links.kiss.KissRxCount == before + 2; }));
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

TEST_F(SerialWindowTest, SecondPressDuringAPauseIsIgnored) {
    frm->cmdConnectSerial->click();
    const std::string opened = Converse();
    bool enabledMeanwhile = true;
    QTimer::singleShot(200, frm.get(), [&] {
        enabledMeanwhile = frm->Cmdsetkiss->isEnabled();
        frm->Cmdsetkiss->click();
    });
    frm->Cmdsetkiss->click();
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(tnc.Received(), "MYCALL N0CALL-7\rKISS ON\rRESTART\r");
    EXPECT_EQ(Converse(), opened + "\r\n*** Kenwood TM-D700 switched to KISS mode\r\n\r\ncmd:");
    EXPECT_TRUE(frm->Cmdsetkiss->isEnabled());
}

class WindowGoneDuringAPause;

struct GoneRow {
    const char* name;
    std::function<void(WindowGoneDuringAPause&)> during;
    std::vector<std::string> boxes;
};

class WindowGoneDuringAPause : public SerialWindowTest,
                               public testing::WithParamInterface<GoneRow> {
  public:
    void CloseByTitleBar() { frm->close(); }
    void Restart() {
        WriteInProgramFolder("Terminalprogram.DAT", "/bin/true\r\n");
        dialogs.answers = {true};
        frm->Cmdrestart->click();
    }
};

TEST_P(WindowGoneDuringAPause, EndsTheSetupWithoutTouchingTheWindow) {
    frm->cmdConnectSerial->click();
    QTimer::singleShot(200, frm.get(), [this] { GetParam().during(*this); });
    frm->Cmdsetkiss->click();
    std::vector<std::string> boxes;
    for (const auto& box : dialogs.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, GetParam().boxes);
    EXPECT_FALSE(frm->IsLoaded());
    EXPECT_FALSE(frm->Timer1->isActive());
    EXPECT_EQ(tnc.Received(), "MYCALL N0CALL-7\r");
}

const GoneRow kGoneRows[] = {
    {"closed by its title bar button", &WindowGoneDuringAPause::CloseByTitleBar, {}},
    {"restart",
     &WindowGoneDuringAPause::Restart,
     {"This will close and restart the Terminal.\r\n\r\nAny active packet connection will be "
      "disconnected.\r\n\r\nContinue?"}},
};

INSTANTIATE_TEST_SUITE_P(SerialWindow, WindowGoneDuringAPause, testing::ValuesIn(kGoneRows),
                         RowName<testing::TestParamInfo<GoneRow>>);

TEST_F(SerialWindowTest, BeaconGoesOnlyToATncInKissMode) {
    const struct {
        const char* mode;
        bool beacon;
    } rows[] = {{"NORMAL", false}, {"KISS", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        WriteInProgramFolder("SerialMode.txt", std::string(row.mode) + "\r\n");
        frm->cmdConnectSerial->click();
        ASSERT_TRUE(qs->carrier.MSComm1.IsOpen());
        const std::size_t before = tnc.Received().size();
        frm->cmdBeaconToggle->click();  // due at once
        ServiceTick(*s);
        BeaconTick(*s);
        // The port keeps order: whatever the tick wrote arrives before this.
        const std::string marker = std::string("|") + row.mode;
        ASSERT_FALSE(s->serial().Write(ToBytes(marker)));
        ASSERT_TRUE(tnc.WaitFor(marker, 5s));
        const std::string written = tnc.Received().substr(before);
        EXPECT_EQ(written.find("Packet Terminal") != std::string::npos, row.beacon) << written;
        frm->cmdBeaconToggle->click();
        frm->cmdConnectSerial->click();
    }
}

TEST_F(SerialWindowTest, SetupRefusesAClosedPort) {
    frm->Cmdsetkiss->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Open the serial port first.");
    EXPECT_TRUE(frm->Timer1->isActive());
}

enum class Carrier { Tcp, Serial };

std::string CarrierName(const testing::TestParamInfo<Carrier>& info) {
    return info.param == Carrier::Tcp ? "Tcp" : "Serial";
}

class CarrierTest : public SerialWindowTest, public testing::WithParamInterface<Carrier> {
  protected:
    CarrierTest() {
        WriteInProgramFolder("stationc.txt", "N0CALL-7\r\n");
        modem.listen(QHostAddress::LocalHost);
        SaveModemSettings(settings, {.port = modem.serverPort()});
    }
    QPushButton* Button(Carrier c) const {
        return c == Carrier::Tcp ? frm->CmdConnectTCP : frm->cmdConnectSerial;
    }
    // Presses the carrier's button and waits until the carrier carries frames.
    bool SwitchOn(Carrier c) {
        Button(c)->click();
        if (c == Carrier::Serial) return qs->carrier.MSComm1.IsOpen();
        if (!modem.waitForNewConnection(5000)) return false;
        peer = modem.nextPendingConnection();
        return QTest::qWaitFor(
            [&] { return s->links.transport == Transport::Tcp && IsConnected(); });
    }
    bool IsConnected() const {
        return qs->carrier.wskiss.state() == QAbstractSocket::ConnectedState &&
               frm->TxtStatus->text() == QStringLiteral("TCP connected");
    }
    // Waits for the marker frame on the carrier's far end and returns all it got.
    std::string ReceivedUpTo(Carrier c, const std::string& marker) {
        if (c == Carrier::Serial) return tnc.WaitFor(marker, 5s) ? tnc.Received() : "";
        std::string got;
        const bool arrived = QTest::qWaitFor([&] {
            got += peer->readAll().toStdString();
            return got.find(marker) != std::string::npos;
        });
        return arrived ? got : "";
    }

    QTcpServer modem;
    QTcpSocket* peer = nullptr;
};

TEST_P(CarrierTest, ClosingItCancelsAPendingConnectAttempt) {
    const Carrier carrier = GetParam();
    const Carrier other = carrier == Carrier::Tcp ? Carrier::Serial : Carrier::Tcp;
    ASSERT_TRUE(SwitchOn(carrier));
    Type(QStringLiteral("C Q1XYZ"));
    ASSERT_TRUE(s->link(0).ConnectPending);
    Button(carrier)->click();
    EXPECT_FALSE(s->link(0).ConnectPending);
    EXPECT_TRUE(Converse().ends_with("*** Connect attempt cancelled\r\n\r\ncmd:")) << Converse();

    ASSERT_TRUE(SwitchOn(other));
    clock.Advance(kSabmRetrySeconds + 1);
    ServiceTick(*s);
    const std::string marker = std::string("\xC0\x00marker\xC0", 9);
    s->carrier().KISS_SendBytes(ToBytes(marker));
    const std::string got = ReceivedUpTo(other, marker);
    EXPECT_EQ(got.find(marker), got.size() - marker.size());
    EXPECT_EQ(got.find("\xA2\x62\xB0\xB2\xB4"), std::string::npos) << "a frame to Q1XYZ";
}

TEST_P(CarrierTest, WindowClosedAndEnteredAgainStartsFromItsDesign) {
    FrmTerminalStart start(*s, *frm, [] {});
    start.CmdEnter->click();
    ASSERT_TRUE(SwitchOn(GetParam()));
    frm->Command4->setEnabled(false);  // as a started sound modem leaves it
    frm->TxtBeaconInterval->setText(QStringLiteral("5"));
    frm->cmdBeaconToggle->click();
    frm->Text1->setText(QStringLiteral("/home/op/send"));  // as the setup window left it
    frm->close();
    start.CmdEnter->click();

    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("Connect SOUND MODEM TNC"));
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Connect Serial TNC"));
    EXPECT_FALSE(frm->CmdConnectTCP->isHidden());
    EXPECT_FALSE(frm->cmdConnectSerial->isHidden());
    EXPECT_TRUE(frm->Command4->isEnabled());
    EXPECT_EQ(frm->cmdBeaconToggle->text(), QStringLiteral("Beacon On or Off"));
    EXPECT_FALSE(s->beacon.BeaconEnabled);
    EXPECT_EQ(frm->TxtBeaconInterval->text(), QStringLiteral("1"));
    EXPECT_TRUE(frm->Text1->text().isEmpty());
    EXPECT_EQ(frm->TxtCallsign->text(), QStringLiteral("N0CALL-7"));
    // The first press opens the carrier again rather than closing it.
    EXPECT_TRUE(SwitchOn(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothCarriers, CarrierTest, testing::Values(Carrier::Tcp, Carrier::Serial),
                         CarrierName);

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
