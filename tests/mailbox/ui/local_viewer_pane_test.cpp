// The local mailbox viewer as the operator uses it: the "Personal Mailbox"
// button, lines typed into the converse pane and Enter, and the terminal's
// prompt coming back when the viewer is left.
#include <QPushButton>
#include <QTest>

#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

using LocalViewerPane = TerminalFixture;

// The viewer's menu, ending in its own "Command: " prompt.
const char* const kMenu =
    "\r\nL  - List messages\r\nRn - Read message\r\nDn - Delete message\r\n"
    "B  - Return to Terminal\r\n\r\nCommand: ";

TEST_F(LocalViewerPane, OperatorReadsAMessageAndReturnsToTheTerminal) {
    WriteInProgramFolder("PersonalMailbox/MSG0002.MSG",
                         "NUMBER=2\r\nFROM=N0CALL-7\r\nTO=N0CALL\r\nDATE=2024-05-01\r\n"
                         "TIME=18:02:09\r\nMESSAGE-BEGIN\r\nHello\r\nMESSAGE-END\r\n");
    Load();
    s->links.MyCallsign = "N0CALL";
    // Clears the converse pane, types the line and presses Return, then returns the pane's whole
    // text, so each check sees only the reply to that line.
    const auto enter = [&](const char* typed) {
        frm->TxtConverse->clear();
        QTest::keyClicks(frm->TxtConverse, typed);
        QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
        return frm->TxtConverse->Text();
    };

    // The button opens the viewer, which lists every message and then the menu.
    frm->cmdLocalMailbox->click();
    const std::string list =
        "\r\n*** LOCAL PERSONAL MAILBOX ***\r\nOwner: N0CALL\r\n------------------------------\r\n"
        "2  From: N0CALL-7  2024-05-01 18:02:09\r\n" +
        std::string(kMenu);
    EXPECT_TRUE(frm->TxtConverse->Text().ends_with(list));

    // The echoed "Command: " is stripped and "r2" is taken in lower case.
    EXPECT_EQ(enter("Command: r2"),
              "Command: r2\r\n\r\nMessage 2\r\n------------------------\r\nFrom: N0CALL-7\r\n"
              "To:   N0CALL\r\nDate: 2024-05-01 18:02:09\r\n------------------------\r\n\r\n"
              "Hello\r\n\r\n\r\nPress ENTER to return to menu.\r\n");
    // An empty line leaves the message and shows the list and menu again.
    EXPECT_EQ(enter(""), list);
    // "b" leaves the viewer and brings back the terminal's "cmd:" prompt.
    EXPECT_EQ(enter("b"), "b\r\nReturning to Terminal.\r\n\r\ncmd:");
    EXPECT_FALSE(s->localView(0).LocalMailboxMode);
}

}  // namespace
