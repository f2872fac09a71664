// The TCP carrier against a local server standing in for the sound modem: the
// toggle's captions and messages, a refused connection, a connection that
// carries frames both ways (a burst of them into the monitor in few insertions),
// and the far end closing idle or during a session.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "link/kiss_framing.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {
class TcpCarrierTest : public TcpModemFixture {
  protected:
    std::string Converse() const { return frm->TxtConverse->Text(); }
};

TEST_F(TcpCarrierTest, NoCallsignAsksForOneAndOpensNothing) {
    frm->TxtCallsign->setText(QStringLiteral("   "));
    s->out().AppendConverseText("old text");
    frm->CmdConnectTCP->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Enter your callsign first.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("Connect SOUND MODEM TNC"));
    EXPECT_TRUE(s->window.ActiveTransport.empty());
    EXPECT_EQ(Converse(), "");
}

TEST_F(TcpCarrierTest, RefusedConnectionStaysOnSilentlyUntilPressedAgain) {
    const quint16 deadPort = modem.serverPort();
    modem.close();
    qs->carrier.tcpPort = deadPort;
    frm->Text2->setText(QStringLiteral("COM3"));
    frm->CmdConnectTCP->click();
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Opening TCP..."));
    EXPECT_EQ(Converse(), "*** Opening TCP KISS port...\r\n");
    EXPECT_EQ(frm->Text2->text(), QString::number(deadPort));
    EXPECT_TRUE(frm->cmdConnectSerial->isHidden());
    EXPECT_EQ(s->conn.MyCallsign, "Q1AB");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qs->carrier.wskiss.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Opening TCP..."));
    EXPECT_EQ(s->window.ActiveTransport, "TCP");
    EXPECT_TRUE(dialogs.boxes.empty());

    frm->CmdConnectTCP->click();
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP OFF"));
    EXPECT_TRUE(Converse().ends_with("*** TCP disconnected\r\n"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(frm->cmdConnectSerial->isHidden());
    EXPECT_TRUE(s->window.ActiveTransport.empty());
    EXPECT_FALSE(s->window.TcpLinkOn);
}

TEST_F(TcpCarrierTest, ConnectedCarrierShowsThePromptAndCarriesFramesBothWays) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(Converse(), "*** Opening TCP KISS port...\r\n\r\n*** TCP connected\r\n\r\ncmd:");

    s->carrier().KISS_SendBytes(Hex("C0 00 41 42 C0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() == 5; }));
    const QByteArray got = peer->readAll();
    EXPECT_EQ(ToHex(Bytes(got.begin(), got.end())), "C0 00 41 42 C0");

    // A UI frame "hello" from Q9XYZ to CQ, in two segments.
    const Bytes ui = Hex("C0 00 86 A2 40 40 40 40 E0 A2 72 B0 B2 B4 40 61 03 F0 68 65 6C 6C 6F C0");
    peer->write(reinterpret_cast<const char*>(ui.data()), 10);
    peer->write(reinterpret_cast<const char*>(ui.data()) + 10, ui.size() - 10);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frm->TxtMonitor->Text().find("hello") != std::string::npos; }));
}

// Per-frame insertions made a busy channel cost a layout and a scroll per frame.
TEST_F(TcpCarrierTest, FramesArrivingTogetherGoIntoTheMonitorInFewInsertions) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    constexpr int kFrames = 50;
    QByteArray burst;
    for (int n = 0; n < kFrames; ++n) {
        const Bytes ui = WrapKissFrame(
            Ax25("CQ", "Q2AB", Marking::Command, kUI, kPidNoLayer3, "frame " + std::to_string(n)));
        burst.append(reinterpret_cast<const char*>(ui.data()), static_cast<qsizetype>(ui.size()));
    }
    QSignalSpy insertions(frm->TxtMonitor->document(), &QTextDocument::contentsChange);
    peer->write(burst);
    const std::string last = "frame " + std::to_string(kFrames - 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frm->TxtMonitor->Text().find(last) != std::string::npos; }));
    EXPECT_LT(insertions.count(), kFrames);
}

TEST_F(TcpCarrierTest, FarEndClosingWhileIdleShowsNoMessage) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    const std::string before = Converse();
    peer->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frm->CmdConnectTCP->text() == QStringLiteral("TCP OFF"); }));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    EXPECT_EQ(Converse(), before);
    EXPECT_FALSE(frm->cmdConnectSerial->isHidden());
    EXPECT_TRUE(s->window.ActiveTransport.empty());
}

TEST_F(TcpCarrierTest, FarEndClosingDuringASessionResetsIt) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    s->conn.RemoteCallsign = "N0CALL";
    s->conn.SessionActive = true;
    peer->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frm->CmdConnectTCP->text() == QStringLiteral("TCP OFF"); }));
    EXPECT_TRUE(Converse().ends_with("\r\n*** TCP connection closed\r\n\r\ncmd:"));
    EXPECT_FALSE(s->conn.SessionActive);
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
}

TEST_F(TcpCarrierTest, PressDuringASessionDisconnectsItAndKeepsTheCarrier) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    s->conn.RemoteCallsign = "N0CALL";
    s->conn.SessionActive = true;
    frm->CmdConnectTCP->click();
    EXPECT_TRUE(s->conn.DisconnectPending);
    EXPECT_TRUE(s->window.TcpLinkOn);
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() > 0; }));  // the DISC
}
}  // namespace
