// The macros window by keyboard alone, saved as it is typed, and the function
// keys of the main window sending their texts on the channel shown.
#include "terminal/ui/frm_macros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "setup/converse_settings.h"
#include "setup/macro_settings.h"
#include "support/ax25_frames.h"
#include "support/kiss_stream.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"

namespace {

class MacrosWindowTest : public TcpModemFixture {
  protected:
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    }
};

TEST_F(MacrosWindowTest, EditedByKeyboardAloneAndSavedAsTyped) {
    frm->CmdMacros->click();
    auto* w = frm->findChild<FrmMacros*>();
    ASSERT_NE(w, nullptr);
    // Key clicks go to the focused widget, so the window has to be active first or they would land
    // outside it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Every control a keyboard user reaches must carry an accessible name; the object name in the
    // failure message tells which one has none.
    for (QWidget* control : std::initializer_list<QWidget*>{
             w->CboKey, w->TxtMacro, w->chkGreetCallers, w->TxtGreeting, w->CmdClose})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    EXPECT_FALSE(w->chkGreetCallers->isChecked());

    w->CboKey->setFocus();
    // The second entry's text is stored at index 1 of the saved texts.
    Key(Qt::Key_Down);  // F2
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->TxtMacro);
    Type("Hi $CALL");
    // Return inside the macro box adds a line break instead of leaving the box, which gives the
    // "\n" in the saved text.
    Key(Qt::Key_Return);
    Type("73");
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->chkGreetCallers);
    // Space ticks the checkbox, which started unticked.
    Key(Qt::Key_Space);

    // Settings are read with no save step between, so each edit must already be stored as it is
    // typed.
    const MacroSettings saved = ReadMacroSettings(settings);
    EXPECT_EQ(saved.texts[1], "Hi $CALL\n73");
    EXPECT_EQ(saved.texts[0], "");
    EXPECT_TRUE(saved.greetCallers);
    EXPECT_EQ(settings.Get("Macros", "F2", ""), "Hi $CALL\n73");
    EXPECT_EQ(settings.Get("Macros", "GreetCallers", ""), "Yes");

    // Back to F1 shows its own (empty) text; F2 keeps what was typed.
    w->CboKey->setFocus();
    // Up from F2 moves back to F1.
    Key(Qt::Key_Up);
    EXPECT_EQ(w->TxtMacro->toPlainText(), QString());
    Key(Qt::Key_Down);
    EXPECT_EQ(w->TxtMacro->toPlainText(), QStringLiteral("Hi $CALL\n73"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MacrosWindowTest, FunctionKeysSendOnTheChannelShown) {
    MacroSettings m;
    m.texts[0] = "Hello $CALL on $CHANNEL\nde $MYCALL";
    SaveMacroSettings(settings, m);
    SaveConverseSettings(settings, {.channels = 2});
    frm->ApplyChannelCount();
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    // Two sessions are opened from different stations; the test waits for the second on channel 1.
    Send(*peer, Ax25("Q1AB", "Q1CD-1", Marking::Command, 0x3F));
    Send(*peer, Ax25("Q1AB", "Q1EF-1", Marking::Command, 0x3F));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->link(1).SessionActive; }));
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    // ShowChannel takes a zero-based index, while $CHANNEL expands to the one-based number:
    // ShowChannel(1) gives "on 2".
    frm->ShowChannel(1);
    // Drops what the window has sent so far, so the decode below sees mostly what follows F1.
    peer->readAll();

    QTest::keyClick(frm->TxtConverse, Qt::Key_F1);
    KissDecoder decoder;
    std::vector<Ax25Frame> out;
    std::vector<Bytes> raw;
    // raw keeps each KISS frame minus its first byte, so InfoAt() indexes into the AX.25 bytes;
    // non-I frames are dropped from both vectors, which keeps raw[0] paired with out[0].
    ASSERT_TRUE(QTest::qWaitFor([&] {
        peer->waitForReadyRead(10);
        const QByteArray got = peer->readAll();
        decoder.Feed(Bytes(got.begin(), got.end()), [&](Bytes kiss) {
            Ax25Frame f;
            raw.emplace_back(kiss.begin() + 1, kiss.end());
            // The UA to the second call may still be on its way.
            if (ParseAx25Frame(raw.back(), f) && f.kind == FrameClass::I) out.push_back(f);
            else raw.pop_back();
        });
        return !out.empty();
    }));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].destination, "Q1EF-1");
    ASSERT_EQ(out[0].kind, FrameClass::I);
    // $CALL becomes the station on the shown channel, $CHANNEL becomes 2 and $MYCALL becomes Q1AB;
    // each line goes out ended by a CR.
    EXPECT_EQ(std::string(raw[0].begin() + out[0].InfoAt(), raw[0].end()),
              "Hello Q1EF-1 on 2\rde Q1AB\r");
    EXPECT_NE(frm->TxtConverse->Text().find("Hello Q1EF-1 on 2\r\nde Q1AB\r\n"), std::string::npos);
    // Channel 0's pane never gets the text, so only the shown channel sends.
    EXPECT_EQ(frm->Channels()->Pane(0)->Text().find("Hello"), std::string::npos);
}

}  // namespace
