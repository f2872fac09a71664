// The output operations in the main window: colour, size and boldness of each
// run, the fresh-line rule of received text, the operator's selection given up,
// monitor lines with CR LF, the status line's "disconnect" rule, and received
// UTF-8 held back no longer than the next other output.
#include "terminal/ui/pane_output.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>

#include "setup/converse_settings.h"
#include "support/row_name.h"
#include "support/ui/pane_runs.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {
// Drives the main window's Output operations through TerminalFixture and checks what lands in the
// converse pane, the monitor pane and the status line. Each test starts from a window built by
// Load() in the fixture's constructor, calls Output on channel 0, and reads the result back either
// as plain text through Text(), where lines are separated by CR LF, or as formatted runs through
// PaneRuns and RunsWith. The parameterised suites feed rows of earlier steps and the expected
// text, so one test body checks the fresh-line rule case by case. Runs are compared against kBlue
// and kBlack.
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Load() runs in the constructor, so every test body starts with the window already built;
// settings saved later take effect only in the ways the tests' own calls show.
class PaneOutputTest : public TerminalFixture {
  protected:
    PaneOutputTest() { Load(); }
    Output& out() { return s->out(); }
    ConversePane& converse() { return *frm->TxtConverse; }
};

// A stored size of 0 draws at 12 and is also written back as 12. The pane's current character
// format is left in the text colour, black, so whatever is typed after the message does not take
// on the run's colour.
TEST_F(PaneOutputTest, ConverseTextIsBoldInTheTextColourAndStoresSize12ForZero) {
    s->display.TerminalFontSize = 0;
    out().AppendConverseText(0, "*** Not connected\r\n");
    const auto runs = PaneRuns(*converse().document());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, kBlack);
    EXPECT_EQ(runs[0].pointSize, 12);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(s->display.TerminalFontSize, 12);
    EXPECT_EQ(converse().currentCharFormat().foreground().color(), kBlack);
}

// Compare the test above: a negative size also draws at 12, but the stored -3 is kept, so zero is
// written back while -3 is not.
TEST_F(PaneOutputTest, ReceivedTextIsBlueBoldAndKeepsANonPositiveSizeStored) {
    s->display.TerminalFontSize = -3;
    out().AppendReceivedText(0, "hello\r");
    const auto runs = RunsWith(*converse().document(), "hello");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, kBlue);
    EXPECT_EQ(runs[0].pointSize, 12);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(s->display.TerminalFontSize, -3);
}

// One row: the converse text written first, and the pane's whole text once "hi" has been received;
// name labels the test instance.
struct FreshLineRow {
    std::string name;
    std::string before;
    std::string after;
};

class ReceivedFreshLine : public PaneOutputTest,
                          public testing::WithParamInterface<FreshLineRow> {};

// Received text starts a new line only when the pane already holds text and does not end at a line
// start. An empty pane and a pane ending in CR LF take "hi" directly, while the partial "cmd:c q1"
// gets CR LF inserted before it.
TEST_P(ReceivedFreshLine, StartsOnAFreshLineWithoutABlankOne) {
    out().AppendConverseText(0, GetParam().before);
    out().AppendReceivedText(0, "hi");
    EXPECT_EQ(converse().Text(), GetParam().after);
}

const FreshLineRow kFreshLineRows[] = {
    {"empty pane", "", "hi"},
    {"after a partial typed line", "cmd:c q1", "cmd:c q1\r\nhi"},
    {"after CR LF", "*** Connected\r\n", "*** Connected\r\nhi"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ReceivedFreshLine, testing::ValuesIn(kFreshLineRows),
                         RowName<testing::TestParamInfo<FreshLineRow>>);

// Steps before the received text "d": received text, a message of ours, keys typed.
struct GoesOnRow {
    std::string name;
    std::vector<std::pair<char, std::string>> steps;  // 'r' received, 'm' message, 't' typed
    std::string after;
};

// Row by row: received text after received text runs on, even when it came in two calls. Typed
// keys or a message of ours in between push "d" onto a new line, and a message that ends mid-line,
// like the prompt, gets a CR LF added. A key typed and then rubbed out leaves the pane as if
// nothing was typed, so "d" still runs on.
const GoesOnRow kGoesOnRows[] = {
    {"after received text", {{'r', "abc"}}, "abcd"},
    {"after received text in two pieces", {{'r', "ab"}, {'r', "c"}}, "abcd"},
    {"after the operator's partial line", {{'r', "abc"}, {'t', "xy"}}, "abcxy\r\nd"},
    {"after a message of ours", {{'r', "abc"}, {'m', "\r\n*** Busy"}}, "abc\r\n*** Busy\r\nd"},
    {"after the prompt", {{'r', "abc"}, {'m', "\r\ncmd:"}}, "abc\r\ncmd:\r\nd"},
    {"typed and rubbed out again", {{'r', "abc"}, {'t', "x"}, {'t', "\b"}}, "abcd"},
};

class ReceivedGoesOn : public PaneOutputTest, public testing::WithParamInterface<GoesOnRow> {};

// Steps run in order on channel 0. A 't' step of exactly "\b" presses Backspace; any other 't'
// text is typed key by key into the pane, so typing goes through the widget's key handling and not
// through Output.
TEST_P(ReceivedGoesOn, StartsAFreshLineOnlyAfterOtherText) {
    for (const auto& [kind, text] : GetParam().steps) {
        if (kind == 'r') out().AppendReceivedText(0, text);
        if (kind == 'm') out().AppendConverseText(0, text);
        if (kind == 't' && text == "\b") QTest::keyClick(&converse(), Qt::Key_Backspace);
        if (kind == 't' && text != "\b")
            QTest::keyClicks(&converse(), QString::fromStdString(text));
    }
    out().AppendReceivedText(0, "d");
    EXPECT_EQ(converse().Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReceivedGoesOn, testing::ValuesIn(kGoesOnRows),
                         RowName<testing::TestParamInfo<GoesOnRow>>);

// Another station's text routed to us never runs on from the remote's partial
// line, and the remote's next text does not run on from it.
// It belongs to no channel: it shows where the operator looks.
TEST_F(PaneOutputTest, RoutedTextShowsOnTheChannelShown) {
    // ApplyChannelCount makes the form take up the saved count of two, so that ShowChannel(1) has
    // a second pane to pick. Pane 0 stays empty, which shows the text went to the shown pane.
    SaveConverseSettings(settings, {.channels = 2});
    frm->ApplyChannelCount();
    frm->ShowChannel(1);
    out().AppendRoutedText("[Q9XYZ] hi\r\n");
    EXPECT_EQ(frm->Channels()->Pane(1)->Text(), "[Q9XYZ] hi\r\n");
    EXPECT_EQ(frm->Channels()->Pane(0)->Text(), "");
}

// Routed text between two pieces of received text gets a CR LF before it, and the remote's "d"
// after it also starts on a fresh line, even though both kinds of text are blue and bold.
TEST_F(PaneOutputTest, RoutedTextStandsOnLinesOfItsOwnInTheReceivedColour) {
    out().AppendReceivedText(0, "abc");
    out().AppendRoutedText("[Q9XYZ] hi\r\n");
    out().AppendReceivedText(0, "d");
    EXPECT_EQ(converse().Text(), "abc\r\n[Q9XYZ] hi\r\nd");
    const auto runs = RunsWith(*converse().document(), "[Q9XYZ] hi");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, kBlue);
    EXPECT_TRUE(runs[0].bold);
}

// Positions 2 to 8 select part of "first line". Appending converse text drops that selection and
// leaves the cursor at the end. The end is characterCount() - 1 because QTextDocument counts one
// extra paragraph separator.
TEST_F(PaneOutputTest, ConverseTextGivesUpTheOperatorsSelection) {
    out().AppendConverseText(0, "first line\r\nsecond line\r\n");
    QTextCursor c = converse().textCursor();
    c.setPosition(2);
    c.setPosition(8, QTextCursor::KeepAnchor);
    converse().setTextCursor(c);
    out().AppendConverseText(0, "*** end");
    EXPECT_FALSE(converse().textCursor().hasSelection());
    EXPECT_EQ(converse().textCursor().position(), converse().document()->characterCount() - 1);
    EXPECT_EQ(converse().Text(), "first line\r\nsecond line\r\n*** end");
}

// "cmd:" leaves the pane mid-line, so the line gets a CR LF before it as well as after it.
TEST_F(PaneOutputTest, ConverseLineIsFramedByCrLf) {
    out().AppendConverseText(0, "cmd:");
    out().AppendConverseLine(0, "1  Q1AB  hello");
    EXPECT_EQ(converse().Text(), "cmd:\r\n1  Q1AB  hello\r\n");
}

// A character never finished must not wait past the end of the remote's text.
TEST_F(PaneOutputTest, InUtf8AnUnfinishedCharacterShowsBeforeTheNextConverseText) {
    // The UTF-8 setting saved after Load() applies to the next received text. The lone trailing
    // byte \xC3 is held back, so only "caf" shows. When our own line comes next, the held byte is
    // shown first as its Windows-1252 character in the received colour, and then the line starts
    // on a fresh line.
    SaveConverseSettings(settings, {.encoding = TextEncoding::Utf8});
    out().AppendReceivedText(0, "caf\xC3");
    EXPECT_EQ(converse().toPlainText(), QStringLiteral("caf"));
    out().AppendConverseLine(0, "*** Disconnected");
    EXPECT_EQ(converse().toPlainText(), QString::fromUtf8("cafÃ\n*** Disconnected\n"));
    const auto runs = RunsWith(*converse().document(), "caf\xC3");  // in Windows-1252
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, kBlue);
}

// A CR inside a frame's text becomes a space, the trailing one included, as "two lines \r\n"
// shows. Every monitor line ends in CR LF.
TEST_F(PaneOutputTest, MonitorLinesEndInCrLfAndAFramesOwnBreaksShowAsSpaces) {
    out().AppendMonitorLine("Q1AB>CQ <UI>: hello");
    out().AppendMonitorLine("N0CALL>Q1AB <SABM>");
    out().AppendMonitorLine("Q1AB > N0CALL [I] two\rlines\r");
    EXPECT_EQ(frm->TxtMonitor->Text(),
              "Q1AB>CQ <UI>: hello\r\nN0CALL>Q1AB <SABM>\r\nQ1AB > N0CALL [I] two lines \r\n");
}

// Past kTrimAt lines the pane is written afresh with the newest kMaxLines.
TEST_F(PaneOutputTest, MonitorKeepsTheNewestLines) {
    // Up to kTrimAt lines nothing is dropped: there are kTrimAt blocks, plus the empty block after
    // the last CR LF.
    const QTextDocument& doc = *frm->TxtMonitor->document();
    for (int i = 0; i < MonitorPane::kTrimAt; ++i)
        out().AppendMonitorLine("frame " + std::to_string(i));
    EXPECT_EQ(doc.blockCount(), MonitorPane::kTrimAt + 1);
    EXPECT_EQ(doc.firstBlock().text(), QStringLiteral("frame 0"));
    for (int i = MonitorPane::kTrimAt; i < MonitorPane::kTrimAt + 20; ++i)
        out().AppendMonitorLine("frame " + std::to_string(i));
    // Line kTrimAt rewrites the pane with frames kTrimAt+1-kMaxLines through kTrimAt. The next 19
    // lines are simply appended, which gives kMaxLines + 19 lines plus the empty last block.
    EXPECT_EQ(doc.blockCount(), MonitorPane::kMaxLines + 20);
    EXPECT_EQ(doc.firstBlock().text(),
              QStringLiteral("frame %1").arg(MonitorPane::kTrimAt + 1 - MonitorPane::kMaxLines));
    EXPECT_EQ(doc.lastBlock().previous().text(),
              QStringLiteral("frame %1").arg(MonitorPane::kTrimAt + 19));
    EXPECT_TRUE(doc.lastBlock().text().isEmpty());
}

// A status starting "Disconnected from" is replaced by "Ready"; other status text shows as given.
TEST_F(PaneOutputTest, StatusShowsReadyForAnyDisconnect) {
    out().ShowStatus(0, "Connected to Q1AB");
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Connected to Q1AB"));
    out().ShowStatus(0, "Disconnected from Q1AB");
    EXPECT_EQ(frm->TxtStatus->text(), QStringLiteral("Ready"));
}
}  // namespace
