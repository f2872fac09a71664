// The TCP carrier against a local server standing in for the sound modem: the
// toggle's captions and messages, attempts that fail (refused, unreachable,
// name not found, no answer) or are cancelled, a connection that carries
// frames both ways (a burst of them into the monitor in few insertions, and a
// megabyte in one read without a frame lost), the far end closing idle or
// during a session, and reconnecting after a drop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "link/kiss_framing.h"
#include "setup/modem_settings.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {
using namespace std::chrono_literals;

// A listener whose accept queue is full: the kernel drops every further SYN,
// so an attempt gets no answer at all, as from a host that has gone away.
class SilentListener {
  public:
    // The address is zeroed, so bind uses port 0 and the kernel picks a free loopback port.
    SilentListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto* a = reinterpret_cast<sockaddr*>(&address);
        socklen_t length = sizeof address;
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        bind(m_listener, a, length);
        // With a backlog of zero, the filler's connection, which is never accepted, takes up the
        // queue.
        listen(m_listener, 0);
        // getsockname writes the port the kernel chose back into address, and that port is what
        // port() reports.
        getsockname(m_listener, a, &length);
        m_port = ntohs(address.sin_port);
        m_filler = socket(AF_INET, SOCK_STREAM, 0);
        ::connect(m_filler, a, length);
    }
    ~SilentListener() {
        // Both descriptors are closed on destruction, freeing the port for later tests.
        close(m_filler);
        close(m_listener);
    }
    quint16 port() const { return m_port; }

  private:
    // Both stay -1 until socket() returns.
    int m_listener = -1, m_filler = -1;
    quint16 m_port = 0;
};

class TcpCarrierTest : public TcpModemFixture {
  protected:
    // Converse pane text as one string, with its CRLF line ends.
    std::string Converse() const { return frm->TxtConverse->Text(); }
};

// Each row's box content is refused. Before each press the pane holds "old text", and after it the
// pane is empty, so the press empties the converse pane even when it goes no further.
TEST_F(TcpCarrierTest, NoCallsignAsksForOneAndOpensNothing) {
    const std::pair<QString, std::string> rows[] = {
        {QStringLiteral("   "), "Enter your callsign first."},
        {QStringLiteral("Enter Station Call"), "Enter your callsign first."},
        {QStringLiteral("q1\u00c4b"),
         "Invalid callsign Q1\xC4"
         "B: only letters A-Z and digits 0-9 can be sent."}};
    for (const auto& [box, message] : rows) {
        // Cleared for each row so that the size check counts this press alone.
        dialogs.boxes.clear();
        frm->TxtCallsign->setText(box);
        s->out().AppendConverseText(0, "old text");
        frm->CmdConnectTCP->click();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, message);
        EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::None);
        EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("Connect SOUND MODEM TNC"));
        EXPECT_EQ(s->links.transport, Transport::None);
        EXPECT_FALSE(modem.hasPendingConnections());
        EXPECT_EQ(Converse(), "");
    }
}

TEST_F(TcpCarrierTest, FailedAttemptIsReportedAndSwitchesTheCarrierOff) {
    // The fixture's modem port is kept and then closed, so a connection to it is refused.
    const quint16 deadPort = modem.serverPort();
    modem.close();
    const SilentListener silent;
    const struct {
        std::string host;
        quint16 port;
        std::string reason;
    } rows[] = {
        {"127.0.0.1", deadPort, "connection refused"},
        // The kernel refuses TCP to a multicast group as unreachable, on any network.
        {"224.0.0.1", 8100, "host unreachable"},
        {"nonexistent.invalid", 8100, "host name not found"},
        {"127.0.0.1", silent.port(), "no answer within 10 s"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        // Only the silent listener's row waits out the time-out, shortened for the test.
        qs->carrier.connectTimeout = row.port == silent.port() ? 300ms : kTcpConnectTimeout;
        SaveModemSettings(settings, {.host = row.host, .port = row.port});
        // Text2 holds "COM3" beforehand; the press replaces it with the port number from the modem
        // settings.
        frm->Text2->setText(QStringLiteral("COM3"));
        frm->CmdConnectTCP->click();
        EXPECT_EQ(frm->Text2->text(), QString::number(row.port));
        // The long wait leaves room for the host name lookup to fail.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return frm->CmdConnectTCP->text() == QStringLiteral("TCP OFF"); }, 10000));
        EXPECT_EQ(Converse(), "*** Opening TCP KISS port...\r\n*** TCP connection to " + row.host +
                                  ":" + std::to_string(row.port) + " failed: " + row.reason +
                                  "\r\n");
        EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
        // The serial button, hidden while an attempt runs, comes back once the attempt fails.
        EXPECT_FALSE(frm->cmdConnectSerial->isHidden());
        EXPECT_EQ(s->links.transport, Transport::None);
        EXPECT_FALSE(s->tcpLink.On);
    }
    // Failures are reported only in the pane, never in a dialog.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TcpCarrierTest, AttemptUnderWayShowsTcpOnAndPressingAgainCancelsIt) {
    const SilentListener silent;
    SaveModemSettings(settings, {.port = silent.port()});
    qs->carrier.connectTimeout = 300ms;
    // Counts failures so the test can show that cancelling also stops the time-out.
    QSignalSpy failures(&qs->carrier, &QtKissCarrier::TcpAttemptFailed);
    frm->CmdConnectTCP->click();
    // An attempt still in progress already shows the "on" caption, hides the serial button and
    // sets the transport to TCP.
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Opening TCP..."));
    EXPECT_TRUE(frm->cmdConnectSerial->isHidden());
    EXPECT_EQ(s->links.transport, Transport::Tcp);
    EXPECT_EQ(s->links.MyCallsign, "Q1AB");

    frm->CmdConnectTCP->click();
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP OFF"));
    EXPECT_EQ(Converse(), "*** Opening TCP KISS port...\r\n*** TCP disconnected\r\n");
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    // 900 ms is three times the 300 ms time-out, and no failure arrives in that time, so the
    // cancelled attempt never reports.
    EXPECT_FALSE(failures.wait(900));
}

TEST_F(TcpCarrierTest, ConnectedCarrierShowsThePromptAndCarriesFramesBothWays) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    // Once connected, the pane shows the banner and then the "cmd:" prompt.
    EXPECT_EQ(Converse(), "*** Opening TCP KISS port...\r\n\r\n*** TCP connected\r\n\r\ncmd:");

    // The five bytes handed to the carrier reach the peer unchanged.
    s->carrier().KISS_SendBytes(Hex("C0 00 41 42 C0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() == 5; }));
    const QByteArray got = peer->readAll();
    EXPECT_EQ(ToHex(Bytes(got.begin(), got.end())), "C0 00 41 42 C0");

    // A UI frame "hello" from Q9XYZ to CQ, in two segments.
    const Bytes ui = Hex("C0 00 86 A2 40 40 40 40 E0 A2 72 B0 B2 B4 40 61 03 F0 68 65 6C 6C 6F C0");
    // The first 10 bytes are written first and the rest after them, so the frame can arrive split
    // across reads and must still be joined.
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
    // Each change to the monitor document counts as one insertion.
    QSignalSpy insertions(frm->TxtMonitor->document(), &QTextDocument::contentsChange);
    SendBurst(*peer, kFrames, [](int n) {
        return Ax25("CQ", "Q2AB", Marking::Command, kUI, kPidNoLayer3,
                    "frame " + std::to_string(n));
    });
    // The wait is for the last frame of the burst, so all earlier ones have been handled by the
    // time it ends.
    const std::string last = "frame " + std::to_string(kFrames - 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frm->TxtMonitor->Text().find(last) != std::string::npos; }));
    // Fewer insertions than frames means arriving frames were grouped into shared insertions.
    EXPECT_LT(insertions.count(), kFrames);
}

// After a stall, or from a modem on the network, one read brings far more than
// the KISS buffer holds: no frame of it is lost, up to a call at its end.
TEST_F(TcpCarrierTest, AMegabyteInOneBurstLosesNoFrameAndTheCallAtItsEndIsAnswered) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    constexpr int kFrames = 1000;  // of about 1 KiB each
    // The burst has kFrames + 1 frames: indices 0 to kFrames - 1 are UI frames, and index kFrames
    // is the call from Q9ZZ to Q1AB.
    SendBurst(*peer, kFrames + 1, [](int n) {
        if (n == kFrames) return Ax25("Q1AB", "Q9ZZ", Marking::Command, kSABM | kPollFinal);
        // Each UI text begins with its index, which lets the monitor order be read back below.
        return Ax25("CQ", "Q2AB", Marking::Command, kUI, kPidNoLayer3,
                    std::to_string(n) + " " + std::string(1000, 'x'));
    });
    // Into the socket buffers before the window runs, so that it reads them at once.
    while (peer->bytesToWrite() > 0 && peer->waitForBytesWritten(200)) {
    }

    // The reply is expected as a UA from Q1AB to Q9ZZ wrapped in KISS; because it answers the
    // burst's last frame, its arrival follows the handling of the frames before it.
    const Bytes ua = WrapKissFrame(Ax25("Q9ZZ", "Q1AB", Marking::Response, kUA | kPollFinal));
    QByteArray answer;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Bytes pile up across reads, since the reply may arrive split.
            answer += peer->readAll();
            return answer.contains(QByteArray(reinterpret_cast<const char*>(ua.data()),
                                              static_cast<qsizetype>(ua.size())));
        },
        20000));
    std::vector<int> heard;
    std::string text = frm->TxtMonitor->Text();
    // Each "[UI] " in the monitor is followed by its frame index; stoi reads the leading digits
    // and stops at the space.
    for (std::size_t at = 0; (at = text.find("[UI] ", at)) != std::string::npos; at += 5)
        heard.push_back(std::stoi(text.substr(at + 5)));
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(kFrames));
    // The indices must run exactly 0 to 999, with none lost, repeated or out of order.
    for (int n = 0; n < kFrames; ++n) ASSERT_EQ(heard[n], n);
}

// With no session the far end's close turns the carrier off, and the pane gets no line.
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
    EXPECT_EQ(s->links.transport, Transport::None);
}

// With a session active, the close adds a notice and a new prompt and ends the session.
TEST_F(TcpCarrierTest, FarEndClosingDuringASessionResetsIt) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    s->link(0).RemoteCallsign = "N0CALL";
    s->link(0).SessionActive = true;
    peer->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frm->CmdConnectTCP->text() == QStringLiteral("TCP OFF"); }));
    EXPECT_TRUE(Converse().ends_with("\r\n*** TCP connection closed\r\n\r\ncmd:"));
    EXPECT_FALSE(s->link(0).SessionActive);
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
}

// While a session runs, the press asks for a disconnect, and the carrier stays on.
TEST_F(TcpCarrierTest, PressDuringASessionDisconnectsItAndKeepsTheCarrier) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    s->link(0).RemoteCallsign = "N0CALL";
    s->link(0).SessionActive = true;
    frm->CmdConnectTCP->click();
    EXPECT_TRUE(s->link(0).DisconnectPending);
    EXPECT_TRUE(s->tcpLink.On);
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() > 0; }));  // the DISC
}
TEST_F(TcpCarrierTest, WithReconnectADropEndsTheSessionAndTheCarrierComesBack) {
    const quint16 port = modem.serverPort();
    // Reconnect is on, and the retry interval is cut to 50 ms to keep the test short.
    SaveModemSettings(settings, {.port = port, .reconnect = true});
    qs->carrier.retryInterval = 50ms;
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    s->link(0).RemoteCallsign = "Q9XYZ";
    s->link(0).SessionActive = true;
    // The modem closes before the peer, so every retry is refused until it listens again.
    modem.close();  // the modem goes away: attempts are refused meanwhile
    peer->close();
    const QString trying = QStringLiteral("Reconnecting to 127.0.0.1:%1, attempt ").arg(port);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QString status = frm->TxtStatus->text();
        // The status counts attempts; waiting for any text other than "attempt 1" proves that a
        // retry followed a refusal.
        return status.startsWith(trying) && status != trying + "1";
    }));
    // The pane's last lines come in this order: the close, the lost session, then the retry
    // notice. The notice gives 5 s even though retryInterval here is 50 ms.
    EXPECT_TRUE(
        Converse().ends_with("\r\n*** TCP connection closed\r\n"
                             "*** Session with Q9XYZ lost: link reset\r\n"
                             "*** Reconnecting to 127.0.0.1:" +
                             std::to_string(port) + " every 5 s\r\n"));
    EXPECT_FALSE(s->link(0).SessionActive);
    // While retrying, the caption stays "TCP ON" and the serial button stays hidden.
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP ON"));
    EXPECT_TRUE(frm->cmdConnectSerial->isHidden());

    // Listening again on the same port lets the next retry succeed.
    ASSERT_TRUE(modem.listen(QHostAddress::LocalHost, port));
    // Waits in the event loop, where the window's next attempt is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modem.hasPendingConnections(); }));
    QTcpSocket* again = modem.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Converse().ends_with("\r\n*** TCP reconnected\r\n\r\ncmd:"); }));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("TCP connected"));
    // Frames go out on the new connection.
    s->carrier().KISS_SendBytes(Hex("C0 00 41 42 C0"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->bytesAvailable() == 5; }));
}

TEST_F(TcpCarrierTest, PressWhileReconnectingSwitchesOffAndStopsTrying) {
    SaveModemSettings(settings, {.port = modem.serverPort(), .reconnect = true});
    qs->carrier.retryInterval = 50ms;
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    modem.close();
    peer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->TxtStatus->text().startsWith("Reconnecting"); }));
    // No session was active, so no line about a lost session appears.
    EXPECT_EQ(Converse().find("Session with"), std::string::npos);
    frm->CmdConnectTCP->click();
    EXPECT_EQ(frm->CmdConnectTCP->text(), QStringLiteral("TCP OFF"));
    EXPECT_TRUE(Converse().ends_with("*** TCP disconnected\r\n"));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(s->tcpLink.On);
    // Spying starts after the press; no retry fires within 500 ms, ten intervals of 50 ms, so
    // retrying has stopped.
    QSignalSpy retries(&qs->carrier, &QtKissCarrier::TcpRetryDue);
    EXPECT_FALSE(retries.wait(500));
}
}  // namespace
