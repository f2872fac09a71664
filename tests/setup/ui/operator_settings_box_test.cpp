// The operator's choices in the real setup window, each ticked and cleared
// again with frames arriving at the real main window over the TCP carrier:
// the monitor lines that follow, a caller's session log, and the call's
// window and sound.
#include "setup/ui/operator_settings_box.h"

#include <QCheckBox>
#include <QPointer>
#include <QTest>

#include "setup/ui/frm_directory.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {

constexpr auto Cmd = Marking::Command;

class OperatorSettingsTest : public TcpModemFixture {
  protected:
    OperatorSettingsTest() : TcpModemFixture("N0CALL") {}
    void TearDown() override { delete dir.data(); }

    QCheckBox* Box(const char* name) {
        if (!dir) dir = frmDirectory::Open(*s, *frm);
        return dir->findChild<OperatorSettingsBox*>()->findChild<QCheckBox*>(name);
    }
    // Q1AB calls and leaves again; true once the pane shows the end.
    bool Called(QTcpSocket& peer) {
        Send(peer, Ax25("N0CALL", "Q1AB", Cmd, kSABM | kPollFinal));
        Send(peer, Ax25("N0CALL", "Q1AB", Cmd, kDISC | kPollFinal));
        const bool ended = QTest::qWaitFor([&] {
            return frm->TxtConverse->Text().ends_with("Disconnected from Q1AB\r\n\r\ncmd:");
        });
        frm->TxtConverse->clear();
        return ended;
    }
    // Lines the monitor gains while the frames arrive; the last frame is a UI
    // frame "end" that every choice shows.
    std::vector<std::string> MonitorLinesFor(QTcpSocket& peer, const std::vector<Bytes>& frames) {
        frm->TxtMonitor->clear();
        for (const Bytes& f : frames) Send(peer, f);
        Send(peer, Ax25("N0CALL", "Q9ZZ", Cmd, kUI, 0xF0, "end"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return frm->TxtMonitor->Text().ends_with("end\r\n"); }));
        std::vector<std::string> lines;
        std::string text = frm->TxtMonitor->Text();
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
            lines.push_back(text.substr(0, at));
        lines.pop_back();
        return lines;
    }

    QPointer<frmDirectory> dir;
};

struct MonitorChoice {
    std::string name;
    const char* box;
    std::vector<std::string> linesWhenOn;
};

const std::vector<std::string> kPlain{"Q1AB > Q2CD [S] &H21", "Q1AB > N0CALL [I] hi"};

class MonitorChoiceTest : public OperatorSettingsTest,
                          public testing::WithParamInterface<MonitorChoice> {};

TEST_P(MonitorChoiceTest, TickedChangesTheLinesFromThenOnAndClearedRestoresThem) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    const std::vector<Bytes> frames{Ax25("Q2CD", "Q1AB", Cmd, 0x21),
                                    Ax25("N0CALL", "Q1AB", Cmd, 0x00, 0xF0, "hi")};
    QCheckBox* box = Box(GetParam().box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->accessibleName(), box->text());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(MonitorLinesFor(*peer, frames), kPlain);

    box->click();
    EXPECT_EQ(MonitorLinesFor(*peer, frames), GetParam().linesWhenOn);
    delete dir.data();
    EXPECT_TRUE(Box(GetParam().box)->isChecked());

    Box(GetParam().box)->click();
    EXPECT_EQ(MonitorLinesFor(*peer, frames), kPlain);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MonitorChoiceTest,
    testing::Values(MonitorChoice{"time stamps",
                                  "chkMonitorTimeStamps",
                                  {"18:02:09 Q1AB > Q2CD [S] &H21",
                                   "18:02:09 Q1AB > N0CALL [I] hi"}},
                    MonitorChoice{"hide supervisory", "chkHideSupervisory", {kPlain[1]}},
                    MonitorChoice{"only this station", "chkOnlyThisStation", {kPlain[1]}}),
    RowName<testing::TestParamInfo<MonitorChoice>>);

TEST_F(OperatorSettingsTest, SessionLogAndCallSoundFollowTheirBoxes) {
    int alerts = 0, sounds = 0;
    qs->attention.alert = [&](QWidget* w) { alerts += w == frm.get(); };
    qs->attention.sound = [&] { ++sounds; };
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    const auto log = [&] { return folder.Read("prog/Logs/2024-05-01.txt"); };

    ASSERT_TRUE(Called(*peer));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(log(), "");

    Box("chkSessionLogs")->click();
    Box("chkCallSound")->click();
    ASSERT_TRUE(Called(*peer));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(log(),
              "*** 18:02:09 Connection from Q1AB\r\n*** 18:02:09 Disconnected from Q1AB\r\n");

    Box("chkSessionLogs")->click();
    Box("chkCallSound")->click();
    ASSERT_TRUE(Called(*peer));
    EXPECT_EQ(alerts, 3);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(log(),
              "*** 18:02:09 Connection from Q1AB\r\n*** 18:02:09 Disconnected from Q1AB\r\n");
}

TEST_F(OperatorSettingsTest, CallWindowIsOnUntilClearedAndTheSoundKeepsToItsOwnBox) {
    int alerts = 0, sounds = 0;
    qs->attention.alert = [&](QWidget* w) { alerts += w == frm.get(); };
    qs->attention.sound = [&] { ++sounds; };
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    QCheckBox* window = Box("chkCallWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(), "Show the window when a station connects");
    EXPECT_EQ(window->accessibleName(), window->text());
    EXPECT_TRUE(window->isChecked());

    window->click();
    Box("chkCallSound")->click();
    ASSERT_TRUE(Called(*peer));
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(sounds, 1);

    delete dir.data();
    EXPECT_FALSE(Box("chkCallWindow")->isChecked());
    Box("chkCallWindow")->click();
    Box("chkCallSound")->click();
    ASSERT_TRUE(Called(*peer));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(sounds, 1);
}

}  // namespace
