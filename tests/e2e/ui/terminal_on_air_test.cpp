// The program's main window on the air: FrmTerminal in-process, its TCP carrier
// on Dire Wolf A's KISS port, a remote station scripted over Dire Wolf B's AGW
// port, and the operator's keys and clicks as QTest sends them. The operator
// calls, converses and disconnects; the remote calls in; accented text both
// ways in UTF-8; a UI frame reaches the monitor pane; a conversation survives
// receive bit errors.
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

#include "setup/converse_settings.h"
#include "support/ui/pane_runs.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

class TerminalOnAir : public TerminalOnAirFixture {
  protected:
    void Start(const RadioChannelOptions& options = {}) {
        StartChannel(options);
        OpenTcpCarrier();
    }
};

TEST_F(TerminalOnAir, OperatorCallsConversesAndDisconnects) {
    Start();
    Call();
    Type("hello from the terminal");
    ASSERT_TRUE(Wait([&] { return remote->ReceivedText() == "hello from the terminal\r"; }, 20s));
    remote->SendData(kRemote, kStation, "hello from the remote\r");
    ASSERT_TRUE(WaitConverse("hello from the remote\r\n", 20s));

    const QTextDocument& pane = *frm->TxtConverse->document();
    const auto typed = RunsWith(pane, "hello from the terminal");
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].color, QColor(0, 128, 0));
    const auto received = RunsWith(pane, "hello from the remote");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].color, QColor(0, 0, 255));
    EXPECT_TRUE(received[0].bold);

    frm->Command3->click();
    EXPECT_TRUE(WaitConverse(std::string("*** Disconnected from ") + kRemote, 30s));
    EXPECT_TRUE(Wait([&] { return remote->DisconnectNotices() == 1; }, 10s));
    EXPECT_FALSE(s->link(0).SessionActive);
}

TEST_F(TerminalOnAir, RemoteStationCallsTheTerminal) {
    Start();
    remote->Connect(kRemote, kStation);
    ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kRemote, 30s));
    EXPECT_TRUE(Wait([&] { return remote->ConnectNotices() == 1; }, 10s));
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Connected to Q1AB"));
}

TEST_F(TerminalOnAir, SessionInUtf8ShowsAndSendsAccentedText) {
    SaveConverseSettings(settings, {.encoding = TextEncoding::Utf8});
    Start();
    Call();
    remote->SendData(kRemote, kStation, "caf\xC3\xA9 from the remote\r");
    ASSERT_TRUE(WaitConverse(" from the remote", 20s));
    EXPECT_TRUE(
        frm->TxtConverse->toPlainText().contains(QString::fromUtf8("café from the remote")));
    QTest::keyClicks(frm->TxtConverse, QStringLiteral("caf"));
    QTest::sendKeyEvent(QTest::Click, frm->TxtConverse, Qt::Key_Eacute, QString::fromUtf8("é"),
                        Qt::NoModifier);
    Type(" from the terminal");
    EXPECT_TRUE(
        Wait([&] { return remote->ReceivedText() == "caf\xC3\xA9 from the terminal\r"; }, 20s));
}

// The callsign with SSID 0 is the callsign alone on the air.
TEST_F(TerminalOnAir, CallWithSsidZeroReachesTheCallsignAlone) {
    Start();
    Type(std::string("c ") + kRemote + "-0");
    ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kRemote + "\r\n", 30s));
    EXPECT_TRUE(Wait([&] { return remote->ConnectNotices() == 1; }, 10s));
    EXPECT_EQ(s->link(0).RemoteCallsign, kRemote);
}

// The remote's link cuts a line longer than its PACLEN into several I-frames.
TEST_F(TerminalOnAir, LineLongerThanTheRemotesFramesShowsAsOneLine) {
    RadioChannelOptions options;
    options.remote.paclen = 128;
    Start(options);
    Call();
    std::string line;
    for (int n = 0; line.size() < 300; ++n) line += "word" + std::to_string(n) + " ";
    line.resize(300);
    remote->SendData(kRemote, kStation, line + "\r");
    ASSERT_TRUE(WaitConverse(line + "\r\n", 30s));
    const std::string monitor = frm->TxtMonitor->Text();
    EXPECT_NE(monitor.find("[I] " + line.substr(0, 128) + "\r\n"), std::string::npos);
    const QTextDocument& pane = *frm->TxtConverse->document();
    int lines = 0;
    for (QTextBlock b = pane.begin(); b.isValid(); b = b.next())
        lines += b.text() == QString::fromLatin1(line) ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(TerminalOnAir, UiFrameShowsInTheMonitorPane) {
    Start();
    remote->SendUi(kRemote, "CQ", "beacon from the remote");
    EXPECT_TRUE(Wait(
        [&] {
            const std::string monitor = frm->TxtMonitor->Text();
            return monitor.find("[UI] beacon from the remote") != std::string::npos;
        },
        20s));
}

// Numbered lines, so that a loss, a repeat or a swap shows at once.
std::vector<std::string> Lines(const std::string& who, int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back(who + " line " + std::to_string(n) + " the quick brown fox");
    return lines;
}

TEST_F(TerminalOnAir, ConversationArrivesCompleteOnceAndInOrderDespiteBitErrors) {
    RadioChannelOptions options;
    options.baud = 1200;
    options.bitErrorRateA = options.bitErrorRateB = 1e-4;
    Start(options);
    Call();

    std::string typed, sent;
    for (const auto& line : Lines("terminal", 6)) {
        Type(line);
        typed += line + "\r";
    }
    for (const auto& line : Lines("remote", 6)) {
        remote->SendData(kRemote, kStation, line + "\r");
        sent += line + "\r\n";
    }
    EXPECT_TRUE(Wait([&] { return remote->ReceivedText().size() >= typed.size(); }, 180s));
    EXPECT_EQ(remote->ReceivedText(), typed);
    ASSERT_TRUE(WaitConverse(Lines("remote", 6).back(), 180s));
    // The remote's lines stand in the pane once each, in order, as one block.
    std::string received;
    for (const auto& run : PaneRuns(*frm->TxtConverse->document()))
        if (run.color == QColor(0, 0, 255)) received += run.text;
    EXPECT_EQ(received, sent);
}
}  // namespace
