// "Send Mail by YAPP" with the program's own file-open dialog: it opens in the
// folder that "SENDterminal.DAT" names, with the filter for every file; a
// cancel sends nothing and a chosen file starts the send. (The message boxes
// before the dialog are the logic's and are tested with it.)
#include <QFileDialog>
#include <QPushButton>

#include "support/ui/modal_file_dialog.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

using SendYappButtonTest = TerminalFixture;

TEST_F(SendYappButtonTest, DialogOpensInTheSendFolderAndOnlyAChosenFileIsSent) {
    const struct {
        const char* name;
        bool choose;
    } cases[] = {{"cancelled", false}, {"file chosen", true}};
    Load();
    folder.Write("outbox/DATA.BIN", "hello");
    WriteBesideProgramFolder("SENDterminal.DAT", (folder / "outbox").string() + "\r\n");
    s->link(0).SessionActive = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString opensIn;
        QStringList filters;
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            opensIn = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            if (!c.choose) return dialog.reject();
            dialog.selectFile("DATA.BIN");
            static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
        });
        frm->CmdSendYapp->click();
        EXPECT_EQ(opensIn, QString::fromStdString((folder / "outbox").string()));
        EXPECT_EQ(filters, QStringList{"All Files (*.*) (*)"});
        EXPECT_TRUE(dialogs.boxes.empty());
        const bool sending = frm->TxtConverse->Text().find(
                                 "*** YAPP sending: DATA.BIN (5 bytes)") != std::string::npos;
        EXPECT_EQ(sending, c.choose);
        EXPECT_EQ(s->yapp(0).YappMode, c.choose ? 2 : 0);
        const frmYappProgress* window = qs->progress.window(0);
        ASSERT_EQ(window != nullptr, c.choose);
        if (window) {
            EXPECT_EQ(window->lblDirection->text(), "Sending");
        }
    }
}

}  // namespace
