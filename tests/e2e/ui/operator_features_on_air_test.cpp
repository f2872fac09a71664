// The operator's aids on the air: with time stamps and session logs switched
// on, a remote station calls the terminal while its main window is not the
// active one, the two converse and the remote hangs up. The window asks for
// attention, the monitor lines carry the time, the heard list shows the
// remote, and the day's session log holds the conversation. A function key's
// macro reaches the remote as the operator wrote it.
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "setup/macro_settings.h"
#include "setup/operator_settings.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_heard_list.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

class OperatorFeaturesOnAir : public TerminalOnAirFixture {};

std::string OnlyLogFile(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry);
    if (files.size() != 1) return "";
    std::ifstream in(files[0], std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OperatorFeaturesOnAir, RemoteCallsAnInactiveWindowAndTheConversationIsKept) {
    SaveOperatorSettings(settings, {.monitorTimeStamps = true, .sessionLogs = true});
    std::vector<QWidget*> alerted;
    qs->attention.alert = [&](QWidget* w) { alerted.push_back(w); };
    StartChannel({});
    OpenTcpCarrier();
    ASSERT_FALSE(frm->isActiveWindow());

    remote->Connect(kRemote, kStation);
    ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kRemote, 30s));
    ASSERT_TRUE(Wait([&] { return remote->ConnectNotices() == 1; }, 10s));
    EXPECT_EQ(alerted, std::vector<QWidget*>{frm.get()});
    remote->SendData(kRemote, kStation, "hello from the remote\r");
    ASSERT_TRUE(WaitConverse("hello from the remote\r\n", 20s));
    Type("hello from the terminal");
    ASSERT_TRUE(Wait([&] { return remote->ReceivedText() == "hello from the terminal\r"; }, 20s));
    remote->Disconnect(kRemote, kStation);
    ASSERT_TRUE(WaitConverse(std::string("*** Disconnected from ") + kRemote, 30s));

    const QStringList monitor =
        QString::fromStdString(frm->TxtMonitor->Text()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(monitor.isEmpty());
    const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\S+ > \\S+ "));
    for (const QString& line : monitor)
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();

    frm->CmdHeardList->click();
    const auto* heard = frm->findChild<FrmHeardList*>();
    ASSERT_NE(heard, nullptr);
    ASSERT_GE(heard->GrdHeard->rowCount(), 1);
    EXPECT_EQ(heard->GrdHeard->item(0, FrmHeardList::Station)->text(), QString(kRemote));
    EXPECT_EQ(heard->GrdHeard->item(0, FrmHeardList::LastDestination)->text(), QString(kStation));

    const std::string log = OnlyLogFile(ProgramFolder() / "Logs");
    const QRegularExpression session(
        QStringLiteral("^\\*\\*\\* \\d\\d:\\d\\d:\\d\\d Connection from Q1AB\r\n"
                       "< hello from the remote\r\n"
                       "> hello from the terminal\r\n"
                       "\\*\\*\\* \\d\\d:\\d\\d:\\d\\d Disconnected from Q1AB\r\n$"));
    EXPECT_TRUE(session.match(QString::fromStdString(log)).hasMatch()) << log;
}

TEST_F(OperatorFeaturesOnAir, FunctionKeyTextArrivesByteExact) {
    MacroSettings macros;
    // Several lines, an empty one, punctuation a node might take for its own,
    // and the variables that do not change while the test runs.
    macros.texts[6] = "73 $CALL de $MYCALL on $CHANNEL\n\n  [ch] <x> ~!@#%^&*()_+ $5 $$\nend";
    SaveMacroSettings(settings, macros);
    StartChannel({});
    OpenTcpCarrier();
    Call();
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));

    QTest::keyClick(frm->TxtConverse, Qt::Key_F7);
    const std::string sent = "73 Q1AB de N0CALL on 1\r\r  [ch] <x> ~!@#%^&*()_+ $5 $$\rend\r";
    EXPECT_TRUE(Wait([&] { return remote->ReceivedText().size() >= sent.size(); }, 30s));
    EXPECT_EQ(remote->ReceivedText(), sent);
}

}  // namespace
