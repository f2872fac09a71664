// A block of lines pasted into the converse pane and entered with one Enter:
// every line is handled in order, as if typed and entered one by one, and the
// pane reads as it would after typing them.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "link/connection.h"
#include "support/row_name.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

struct PasteRow {
    std::string name;
    bool session;
    QString pasted;
    std::string sent;  // the text handed to the link, in order
    std::string pane;  // the converse pane afterwards
};

const std::string kPrompt = "\r\ncmd:";
const std::string kNotConnected = "\r\n*** Not connected - type C <callsign> to connect\r\n";

const PasteRow kRows[] = {
    {"three lines in a session", true, QStringLiteral("one\ntwo\nthree"), "one\rtwo\rthree\r",
     "one\r\ntwo\r\nthree\r\n"},
    {"CR LF lines and an empty one", true, QStringLiteral("one\r\n\r\nthree"), "one\r\rthree\r",
     "one\r\n\r\nthree\r\n"},
    {"block ending in a line break enters an empty line last", true, QStringLiteral("one\ntwo\n"),
     "one\rtwo\r\r", "one\r\ntwo\r\n\r\n"},
    {"session B among them is text", true, QStringLiteral("hello\nB\nbye"), "hello\rB\rbye\r",
     "hello\r\nB\r\nbye\r\n"},
    {"local commands in order", false, QStringLiteral("b\nhello\n\nd"), "",
     kPrompt + "b*** Not connected\r\n" + kPrompt + "hello" + kNotConnected + kPrompt + kPrompt +
         "d*** Not connected\r\n" + kPrompt},
    {"connect among other lines", false, QStringLiteral("c q1ab\nhello"), "",
     kPrompt + "c q1ab\r\n*** Connecting to Q1AB...\r\n" + kPrompt + "hello" + kNotConnected +
         kPrompt},
};

class ConversePaste : public TerminalFixture, public testing::WithParamInterface<PasteRow> {
  protected:
    ConversePaste() {
        Load();
        s->links.MyCallsign = "N0CALL";
        s->links.transport = Transport::Tcp;
    }

    // What the link was given: the frame in flight, then what waits behind it.
    std::string Sent() const { return s->link(0).LastSentText + s->link(0).TxQueue; }
};

TEST_P(ConversePaste, EveryLineIsEnteredInOrder) {
    const PasteRow& row = GetParam();
    if (row.session) {
        s->link(0).RemoteCallsign = "Q1AB";
        s->link(0).SessionActive = true;
    } else {
        AppendPrompt(s->links, s->link(0));
    }
    QApplication::clipboard()->setText(row.pasted);
    frm->TxtConverse->paste();
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    EXPECT_EQ(Sent(), row.sent);
    EXPECT_EQ(frm->TxtConverse->Text(), row.pane);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConversePaste, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<PasteRow>>);

// Received text that arrives after the paste stands on the last line: Enter
// takes that line alone, as before, and the pasted lines stay unsent.
TEST_F(ConversePaste, ReceivedTextAfterThePasteIsTheLineEntered) {
    s->link(0).RemoteCallsign = "Q1AB";
    s->link(0).SessionActive = true;
    QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
    frm->TxtConverse->paste();
    s->out().AppendReceivedText(0, "tail");
    QTest::keyClicks(frm->TxtConverse, "yes");
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    EXPECT_EQ(Sent(), "tailyes\r");
    EXPECT_EQ(frm->TxtConverse->Text(), "one\r\ntwo\r\ntailyes\r\n");
}

}  // namespace
