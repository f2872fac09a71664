// Typed-line history in the main window: Ctrl+Up puts an earlier line on the
// input line after the prompt, where it is edited and sent with Enter; Ctrl+Down
// walks forward to what was being typed; plain Up still moves in the pane.
#include <QTest>

#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

namespace {

class ConverseHistoryTest : public TerminalFixture {
  protected:
    ConverseHistoryTest() { Load(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(frm->TxtConverse, key, mods);
    }
    void Type(const char* text) { QTest::keyClicks(frm->TxtConverse, QString::fromLatin1(text)); }
    std::string Input() const { return frm->TxtConverse->LastLine(); }
};

TEST_F(ConverseHistoryTest, CtrlArrowsBringBackTypedLinesToEditAndSend) {
    frm->TxtConverse->AppendRun("cmd:", {Qt::black, 12});
    for (const char* line : {"first", "second"}) {
        Type(line);
        Key(Qt::Key_Return);
    }
    ASSERT_EQ(Input(), "cmd:");
    Type("draft");

    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Input(), "cmd:second");
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Input(), "cmd:first");
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Input(), "cmd:first");
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Input(), "cmd:draft");

    Key(Qt::Key_Up, Qt::ControlModifier);
    Type(" edited");
    Key(Qt::Key_Return);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Input(), "cmd:second edited");

    const int position = frm->TxtConverse->textCursor().position();
    Key(Qt::Key_Up);
    EXPECT_LT(frm->TxtConverse->textCursor().position(), position);
    EXPECT_EQ(Input(), "cmd:second edited");
}

}  // namespace
