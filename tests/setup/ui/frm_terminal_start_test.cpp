// The start window: its texts, "ENTER" writing the port box and showing the
// main window (loading it only once), and "EXIT" ending the program at once.
#include "setup/ui/frm_terminal_start.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/row_name.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {
class FrmTerminalStartTest : public TerminalFixture {
  protected:
    int ends = 0;
    FrmTerminalStart start{*s, *frm, [this] { ++ends; }};
};

TEST_F(FrmTerminalStartTest, ShowsItsTexts) {
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(start.Label1->text(), QStringLiteral("QD4KZB PACKET TERMINAL"));
    EXPECT_EQ(start.CmdEnter->text(), QStringLiteral("ENTER"));
    EXPECT_EQ(start.CmdExit->text(), QStringLiteral("EXIT"));
    EXPECT_FALSE(start.Image1->pixmap().isNull());
}

struct PortRow {
    const char* name;
    const char* file;  // nullptr: no file
    const char* shown;
};

class EnterPortText : public FrmTerminalStartTest, public testing::WithParamInterface<PortRow> {};

TEST_P(EnterPortText, ReplacesWhatTheLoadWrote) {
    if (GetParam().file) WriteInProgramFolder("PortNumber.txt", GetParam().file);
    start.CmdEnter->click();
    EXPECT_TRUE(frm->IsLoaded());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->Text2->text(), QString::fromLatin1(GetParam().shown));
}

const PortRow kPortRows[] = {
    {"COM3", "COM3\r\n", "Port: COM3"},    {"missing", nullptr, "No Port Open"},
    {"blanks", "   \r\n", "No Port Open"}, {"empty line", "\r\n", "No Port Open"},
    {"empty file", "", "No Port Open"},
};
INSTANTIATE_TEST_SUITE_P(Rows, EnterPortText, testing::ValuesIn(kPortRows),
                         RowName<testing::TestParamInfo<PortRow>>);

TEST_F(FrmTerminalStartTest, EnterAgainDoesNotLoadAgain) {
    start.CmdEnter->click();
    s->out().AppendConverseText(0, "kept");
    WriteInProgramFolder("PortNumber.txt", "COM5\r\n");
    start.CmdEnter->click();
    EXPECT_EQ(frm->TxtConverse->Text(), "kept");
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("Port: COM5"));
}

TEST_F(FrmTerminalStartTest, ExitEndsTheProgramWithoutClosingTheMainWindow) {
    start.CmdEnter->click();
    start.CmdExit->click();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(frm->IsLoaded());
}

TEST_F(FrmTerminalStartTest, MainWindowExitBringsTheStartWindowBack) {
    frm->SetStartWindow(&start);
    start.CmdEnter->click();
    start.hide();
    frm->Command1->click();
    EXPECT_TRUE(start.isVisible());
    EXPECT_TRUE(frm->isVisible());
}
}  // namespace
