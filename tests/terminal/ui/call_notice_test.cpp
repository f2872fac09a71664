// The notice of a call on the real main window: a station connecting to the
// terminal or to the mailbox asks for attention while the window is not the
// active one, and not while it is.
#include <QTest>

#include "link/frame_dispatcher.h"
#include "support/ax25_frames.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/frm_terminal.h"

namespace {

class CallNoticeTest : public TerminalFixture {
  protected:
    CallNoticeTest() {
        Load();
        s->links.MyCallsign = "N0CALL";
        s->links.transport = Transport::Tcp;
        s->mailbox.PersonalMailboxEnabled = true;
        s->mailbox.MailboxCallsign = "N0CALL-1";
        qs->attention.alert = [this](QWidget* w) { alerted.push_back(w); };
    }
    void Called(const char* destination) {
        ProcessAx25Frame(s->links, Ax25(destination, "Q1AB", Marking::Command, kSABM | kPollFinal));
        ProcessAx25Frame(s->links, Ax25(destination, "Q1AB", Marking::Command, kDISC | kPollFinal));
    }
    std::vector<QWidget*> alerted;
};

TEST_F(CallNoticeTest, CallsToTerminalOrMailboxAskForAttentionOnlyWhileInactive) {
    Called("N0CALL");
    Called("N0CALL-1");
    EXPECT_EQ(alerted, (std::vector<QWidget*>{frm.get(), frm.get()}));

    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    Called("N0CALL");
    EXPECT_EQ(alerted.size(), 2u);
}

}  // namespace
