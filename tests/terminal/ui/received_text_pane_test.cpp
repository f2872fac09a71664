// Text from the connected remote in the real converse pane: a line longer than
// a frame stays one line, a text reads the same however it was cut into frames,
// and control bytes show as marks in both panes, which stay readable.
#include <QAccessible>
#include <QTextBlock>

#include "link/connection.h"
#include "link/frame_dispatcher.h"
#include "platform/qt/text_codec.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

namespace {

class ReceivedTextPane : public TerminalFixture {
  protected:
    ReceivedTextPane() {
        Load();
        s->links.MyCallsign = "N0CALL";
        s->link(0).RemoteCallsign = "Q1AB";
        ConnectToRemote(s->links, s->link(0));
        ProcessAx25Frame(s->links, Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));
        frm->TxtConverse->clear();
    }

    // The remote's next I-frame of the session.
    void Receive(const std::string& text) {
        ProcessAx25Frame(s->links,
                         Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, m_ns), 0xF0, text));
        m_ns = (m_ns + 1) % 8;
    }

    std::string Converse() const { return frm->TxtConverse->Text(); }

  private:
    int m_ns = 0;
};

TEST_F(ReceivedTextPane, LineLongerThanAFrameIsOneLine) {
    std::string line;
    while (line.size() < 300) line += "0123456789";
    for (std::size_t at = 0; at < line.size(); at += 128) Receive(line.substr(at, 128));
    Receive("\r");
    EXPECT_EQ(Converse(), line + "\r\n");
    EXPECT_EQ(frm->TxtConverse->document()->blockCount(), 2);
}

// An endless line is broken at 4,096 characters, every character kept; a
// message of ours between the remote's texts starts the count afresh.
TEST_F(ReceivedTextPane, LineLongerThanTheLimitIsBrokenThere) {
    const std::string a(5000, 'a');
    for (std::size_t at = 0; at < a.size(); at += 200) Receive(a.substr(at, 200));
    Receive("\r");
    EXPECT_EQ(Converse(), std::string(4096, 'a') + "\r\n" + std::string(904, 'a') + "\r\n");

    frm->TxtConverse->clear();
    for (int i = 0; i < 20; ++i) Receive(std::string(200, 'b'));
    s->out(0).AppendConverseText("\r\n*** note\r\n");
    Receive(std::string(200, 'c'));
    EXPECT_EQ(Converse(), std::string(4000, 'b') + "\r\n*** note\r\n" + std::string(200, 'c'));
}

struct CutRow {
    std::string name;
    std::string received;
    std::string shown;
};

const CutRow kCutRows[] = {
    {"CR LF lines", "crlf one\r\ncrlf two\r\n", "crlf one\r\ncrlf two\r\n"},
    {"LF CR lines", "one\n\rtwo\n\r", "one\r\ntwo\r\n"},
    {"CR lines with a blank one", "one\r\r\rtwo\r", "one\r\n\r\ntwo\r\n"},
    {"LF lines", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"line without an end", "hello there", "hello there"},
};

class ReceivedTextCut : public ReceivedTextPane, public testing::WithParamInterface<CutRow> {};

TEST_P(ReceivedTextCut, ReadsTheSameCutIntoFramesAnywhere) {
    const CutRow& row = GetParam();
    for (std::size_t cut = 0; cut <= row.received.size(); ++cut) {
        frm->TxtConverse->clear();
        for (const std::string& piece : {row.received.substr(0, cut), row.received.substr(cut)})
            if (!piece.empty()) Receive(piece);
        EXPECT_EQ(Converse(), row.shown) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReceivedTextCut, testing::ValuesIn(kCutRows),
                         RowName<testing::TestParamInfo<CutRow>>);

// The lines as the widget holds them, joined by LF.
QString BlockTexts(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines.join(QLatin1Char('\n'));
}

// What a byte looks like in a pane: control bytes as marks, the rest as the
// code page gives them.
QString Shown(unsigned char b) {
    if (b < 0x20) return QChar(0x2400 + b);
    if (b == 0x7F) return QChar(0x2421);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
        return QStringLiteral("<0x%1>").arg(QString::number(b, 16).toUpper());
    return FromCp1252(std::string(1, static_cast<char>(b)));
}

TEST_F(ReceivedTextPane, EveryControlByteShowsAsAMarkInBothPanes) {
    for (int value = 0; value < 256; ++value) {
        const auto b = static_cast<unsigned char>(value);
        frm->TxtConverse->clear();
        frm->TxtMonitor->clear();
        Receive(std::string("a") + static_cast<char>(b) + "b");
        const QString converse = BlockTexts(*frm->TxtConverse->document());
        const QString monitor = frm->TxtMonitor->document()->firstBlock().text();
        if (b == '\r' || b == '\n') {
            EXPECT_EQ(converse, QStringLiteral("a\nb")) << value;
            EXPECT_EQ(monitor, QStringLiteral("Q1AB > N0CALL [I] a b")) << value;
        } else {
            const QString expected =
                QStringLiteral("a") + (b == '\t' ? QString('\t') : Shown(b)) + "b";
            EXPECT_EQ(converse, expected) << value;
            EXPECT_EQ(monitor, QStringLiteral("Q1AB > N0CALL [I] ") + expected) << value;
        }
    }
}

// A screen reader takes the pane's text up to its first NUL.
TEST_F(ReceivedTextPane, TextAfterANulStaysReadable) {
    Receive(std::string("before\0after\r", 13));
    Receive("next line\r");
    for (QWidget* pane :
         {static_cast<QWidget*>(frm->TxtConverse), static_cast<QWidget*>(frm->TxtMonitor)}) {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(pane)->textInterface();
        ASSERT_NE(text, nullptr);
        const QString read = text->text(0, text->characterCount());
        EXPECT_FALSE(read.contains(QChar(0)));
        EXPECT_TRUE(read.contains(QStringLiteral("after")));
        EXPECT_TRUE(read.contains(QStringLiteral("next line")));
    }
}

}  // namespace
