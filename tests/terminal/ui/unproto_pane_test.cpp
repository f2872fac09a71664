// The unproto chat pane on the real main window, by the keyboard alone: shown
// and hidden with Alt+U, a line refused without a carrier and kept, the
// address typed in and kept per user, a line sent as its UI frame and a
// station's UI text to the destination shown with its sender.
#include "terminal/ui/unproto_pane.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "setup/user_setting_keys.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/unproto_chat.h"

namespace {

// Drives the unproto chat pane on the real main window over a TCP modem fixture, using only key
// events sent to whichever widget has focus; a second fixture checks that stored settings shape
// the pane on load. The keyboard test is one scenario that must run in order: Alt+U shows the
// pane, Return without a carrier refuses the line, Open() connects the peer, Tab and Backtab move
// between the fields to enter the address, Return sends, and the peer's bytes are compared with
// the KISS-wrapped UI frame. Setting() reads the kUnproto section, returning "(none)" for absent
// keys.
class UnprotoPaneTest : public TcpModemFixture {
  protected:
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::string Setting(std::string_view key) {
        return settings.Get(user_keys::kUnproto, key, "(none)");
    }
    QString Chat() const { return frm->Unproto->TxtUnprotoChat->toPlainText(); }
};

// Every control must have an accessible name. This is checked before the window is shown.
TEST_F(UnprotoPaneTest, KeyboardAloneChatsInUiFramesAndKeepsTheAddress) {
    UnprotoPane& pane = *frm->Unproto;
    for (QWidget* w : std::initializer_list<QWidget*>{pane.TxtUnprotoDestination,
                                                      pane.TxtUnprotoPath, pane.TxtUnprotoChat,
                                                      pane.TxtUnprotoLine, frm->CmdUnproto})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    frm->show();
    QApplication::setActiveWindow(frm.get());
    ASSERT_TRUE(pane.isHidden());
    EXPECT_EQ(pane.TxtUnprotoDestination->text(), "CQ");

    // Alt+U goes to the window. Focus reaches the line field only later, hence the wait, and "Yes"
    // is stored at once.
    QTest::keyClick(frm.get(), Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pane.TxtUnprotoLine; }));
    EXPECT_EQ(Setting(user_keys::kUnprotoShown), "Yes");
    Type("hi");
    Key(Qt::Key_Return);
    EXPECT_EQ(Chat(), "*** Open TCP or Serial first");
    EXPECT_EQ(pane.TxtUnprotoLine->text(), "hi");  // kept to be sent once a carrier is open

    // Whatever arrives right after connecting is read and discarded, so that wire later holds only
    // the UI frame.
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    peer->waitForReadyRead(100);
    peer->readAll();
    // Three Backtabs from the line field reach the destination, and two Tabs from the path lead
    // back to the line. Ctrl+A selects the old "CQ" so that typing replaces it.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), pane.TxtUnprotoDestination);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("qst");
    Key(Qt::Key_Tab);
    Type("wide1-1");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pane.TxtUnprotoLine);
    // The address is stored in lower case as typed, but the frame carries QST and WIDE1-1 in upper
    // case; the "hi" kept from the refused attempt is what goes out.
    Key(Qt::Key_Return);
    EXPECT_EQ(Setting(user_keys::kUnprotoDestination), "qst");
    EXPECT_EQ(Setting(user_keys::kUnprotoPath), "wide1-1");
    const Bytes expected = WrapKissFrame(BuildUnprotoFrame("QST", "Q1AB", {"WIDE1-1"}, "hi"));
    QByteArray wire;
    // The frame may arrive over several reads, so bytes are gathered until there are at least as
    // many as expected.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        peer->waitForReadyRead(10);
        wire += peer->readAll();
        return wire.size() >= static_cast<qsizetype>(expected.size());
    }));
    EXPECT_EQ(ToHex(Bytes(wire.begin(), wire.end())), ToHex(expected));
    EXPECT_TRUE(pane.TxtUnprotoLine->text().isEmpty());
    EXPECT_TRUE(Chat().endsWith(" Q1AB: hi")) << Chat().toStdString();

    // The peer sends a UI frame to QST from another station; it shows in the chat with its sender
    // and in the monitor.
    Send(*peer, Ax25("QST", "Q2CD", Marking::Command, kUI, kPidNoLayer3, "hello\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Chat().endsWith(" Q2CD: hello"); }))
        << Chat().toStdString();
    EXPECT_NE(frm->TxtMonitor->Text().find("Q2CD > QST [UI] hello"), std::string::npos);

    // A second Alt+U hides the pane and stores "No".
    QTest::keyClick(frm.get(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(pane.isHidden());
    EXPECT_EQ(Setting(user_keys::kUnprotoShown), "No");
}

using StoredUnprotoPaneTest = TerminalFixture;

// Load() reads these values: the pane starts shown with the saved destination and path, and the
// session's unproto path holds the same space-separated text.
TEST_F(StoredUnprotoPaneTest, LoadShowsThePaneAsTheOperatorLeftIt) {
    settings.Save(user_keys::kUnproto, user_keys::kUnprotoShown, "Yes");
    settings.Save(user_keys::kUnproto, user_keys::kUnprotoDestination, "QST");
    settings.Save(user_keys::kUnproto, user_keys::kUnprotoPath, "RELAY WIDE2-2");
    Load();
    EXPECT_FALSE(frm->Unproto->isHidden());
    EXPECT_EQ(frm->Unproto->TxtUnprotoDestination->text(), "QST");
    EXPECT_EQ(frm->Unproto->TxtUnprotoPath->text(), "RELAY WIDE2-2");
    EXPECT_EQ(s->unproto.path, "RELAY WIDE2-2");
}

}  // namespace
