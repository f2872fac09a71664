// Typed-line history in the main window: Ctrl+Up puts an earlier line on the
// input line after the prompt, where it is edited and sent with Enter; Ctrl+Down
// walks forward to what was being typed; plain Up still moves in the pane. A
// line comes back as it was typed in either session encoding.
#include <QTest>
#include <QTextBlock>

#include "platform/qt/text_codec.h"
#include "setup/converse_settings.h"
#include "support/row_name.h"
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
    // Key by key, characters beyond Latin-1 included.
    void TypeUtf8(const char* text) {
        for (const QChar c : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, frm->TxtConverse, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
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

struct RecallRow {
    std::string name;
    TextEncoding encoding;
    const char* typed;  // in UTF-8
};

class RecallInEncoding : public ConverseHistoryTest,
                         public testing::WithParamInterface<RecallRow> {};

TEST_P(RecallInEncoding, BringsBackTheLineAsTyped) {
    SaveConverseSettings(settings, {.encoding = GetParam().encoding});
    frm->TxtConverse->AppendRun("cmd:", {Qt::black, 12});
    TypeUtf8(GetParam().typed);
    Key(Qt::Key_Return);
    Key(Qt::Key_Up, Qt::ControlModifier);
    const QString typed = QString::fromUtf8(GetParam().typed);
    const QString shown = frm->TxtConverse->document()->lastBlock().text();
    EXPECT_EQ(shown.mid(shown.lastIndexOf(QChar::LineSeparator) + 1), "cmd:" + typed);
    EXPECT_EQ(Input(), "cmd:" + ToSessionText(typed, GetParam().encoding));
}

const RecallRow kRecallRows[] = {
    {"Windows-1252", TextEncoding::Windows1252, "caf\u00E9 costs 5 \u20AC"},
    {"UTF-8", TextEncoding::Utf8, "caf\u00E9 costs 5 \u20AC"},
};
INSTANTIATE_TEST_SUITE_P(Rows, RecallInEncoding, testing::ValuesIn(kRecallRows),
                         RowName<testing::TestParamInfo<RecallRow>>);

}  // namespace
