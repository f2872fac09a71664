// The compose box in the main window: hidden until the operator shows it with
// its button or Ctrl+L, which is remembered per user; Ctrl+Enter enters every
// line on the channel shown and empties the box; beside the button, the bytes
// the channel shown has queued and unacknowledged.
#include "terminal/ui/compose_box.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "link/connection.h"
#include "link/frame_dispatcher.h"
#include "link/information_transfer.h"
#include "setup/converse_settings.h"
#include "support/ax25_frames.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

class ComposeBoxTest : public TerminalFixture {
  protected:
    ComposeBoxTest() {
        Load();
        box = frm->findChild<ComposeBox*>();
    }
    void ShowActive() {
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    void InSession(int ch) {
        s->link(ch).RemoteCallsign = "Q1AB";
        s->link(ch).SessionActive = true;
    }
    std::string Sent(int ch) const { return s->link(ch).LastSentText + s->link(ch).TxQueue; }

    ComposeBox* box = nullptr;
};

TEST_F(ComposeBoxTest, ButtonAndCtrlLShowAndHideItAndTheChoiceIsKept) {
    ASSERT_NE(box, nullptr);
    ShowActive();
    EXPECT_FALSE(box->TxtCompose->isVisible());
    EXPECT_FALSE(ReadConverseSettings(settings).composeBox);
    EXPECT_FALSE(box->CmdCompose->accessibleName().isEmpty());
    EXPECT_FALSE(box->TxtCompose->accessibleName().isEmpty());
    EXPECT_FALSE(box->lblBacklog->accessibleName().isEmpty());

    QTest::mouseClick(box->CmdCompose, Qt::LeftButton);
    EXPECT_TRUE(box->TxtCompose->isVisible());
    EXPECT_TRUE(box->TxtCompose->hasFocus());
    EXPECT_TRUE(ReadConverseSettings(settings).composeBox);

    QTest::keyClick(box->TxtCompose, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(box->TxtCompose->isVisible());
    EXPECT_TRUE(frm->TxtConverse->hasFocus());
    EXPECT_FALSE(ReadConverseSettings(settings).composeBox);

    QTest::keyClick(frm->TxtConverse, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(box->TxtCompose->isVisible());

    // The next load shows the box as the operator left it.
    frm->Unload();
    Load();
    EXPECT_TRUE(box->TxtCompose->isVisible());
}

TEST_F(ComposeBoxTest, CtrlEnterEntersEveryLineOnTheChannelShown) {
    SaveConverseSettings(settings, {.channels = 2, .composeBox = true});
    frm->ApplyChannelCount();
    frm->ShowComposeBoxAsStored();
    ShowActive();
    InSession(0);
    InSession(1);
    frm->ShowChannel(1);
    box->TxtCompose->setFocus();
    QTest::keyClicks(box->TxtCompose, QStringLiteral("first"));
    QTest::keyClick(box->TxtCompose, Qt::Key_Return);
    QTest::keyClick(box->TxtCompose, Qt::Key_Return);
    QTest::keyClicks(box->TxtCompose, QStringLiteral("third"));
    EXPECT_EQ(Sent(1), "");  // Enter alone only edits the box

    QTest::keyClick(box->TxtCompose, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Sent(1), "first\r\rthird\r");
    EXPECT_EQ(Sent(0), "");
    EXPECT_EQ(frm->TxtConverse->Text(), "first\r\n\r\nthird\r\n");
    EXPECT_TRUE(box->TxtCompose->toPlainText().isEmpty());
}

// The remote's UA has answered our call on the channel.
void Connected(Station& s, int ch) {
    s.links.MyCallsign = "N0CALL";
    s.link(ch).RemoteCallsign = "Q1AB";
    ConnectToRemote(s.links, s.link(ch));
    ProcessAx25Frame(s.links, Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));
}

TEST_F(ComposeBoxTest, CountsFollowTheLinkAndTheChannelShown) {
    SaveConverseSettings(settings, {.channels = 2});
    frm->ApplyChannelCount();
    s->links.transport = Transport::Tcp;
    Connected(*s, 1);
    ASSERT_TRUE(s->link(1).SessionActive);
    QueueTxText(s->links, s->link(1), std::string(450, 'x'));
    ServiceTxQueue(s->links, s->link(1));
    EXPECT_EQ(box->lblBacklog->text(), QStringLiteral("Queued 0  Unacked 0"));
    frm->ShowChannel(1);
    EXPECT_EQ(box->lblBacklog->text(), QStringLiteral("Queued 250  Unacked 200"));
    ProcessAx25Frame(s->links, Ax25("N0CALL", "Q1AB", Marking::Response, SControl(kRR, 1)));
    // The next tick sends the next piece and shows where the link stands.
    QTRY_COMPARE(box->lblBacklog->text(), QStringLiteral("Queued 50  Unacked 200"));
    frm->ShowChannel(0);
    EXPECT_EQ(box->lblBacklog->text(), QStringLiteral("Queued 0  Unacked 0"));
}

}  // namespace
