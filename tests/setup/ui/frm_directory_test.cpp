// The setup window over a loaded main window: locations stored and shown in
// the main window, the program groups' refusals, the callsign list, the colour
// picker, the link group, and "Return to Terminal" pushing its values into the
// main window.
#include "setup/ui/frm_directory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include "setup/ui/dir_list.h"
#include "setup/ui/file_list.h"
#include "setup/ui/link_settings_box.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace fs = std::filesystem;

namespace {

class FrmDirectoryTest : public TerminalFixture {
  protected:
    void SetUp() override {
        fs::create_directories(ProgramFolder());
        Load();
    }
    void TearDown() override { delete dir.data(); }
    void Open() { dir = frmDirectory::Open(*s, *frm); }
    std::string Beside(const std::string& name) const {
        return folder.Read(ProgramFolder().string() + name);
    }
    QStringList Items(QListWidget* list) const {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    void Select(FileList* files, const QString& name) {
        files->setCurrentItem(files->findItems(name, Qt::MatchExactly).value(0));
    }

    QPointer<frmDirectory> dir;
};

TEST_F(FrmDirectoryTest, SendEnterStoresFolderAndFileAndShowsThemInTheMainWindow) {
    folder.Write("Mail/out.txt", "x");
    const QString mail = QString::fromStdString((folder / "Mail").string());
    Open();
    dir->Dir2->SetPath(mail);
    EXPECT_EQ(Beside("Terminalsave.dat"), mail.toStdString() + "\r\n");
    Select(dir->File2, "out.txt");
    dir->Command4->click();
    const QString stored = mail + "/out.txt";
    EXPECT_EQ(Beside("SENDterminal.DAT"), stored.toStdString() + "\r\n");
    EXPECT_EQ(dir->Text2->text(), stored);
    EXPECT_EQ(frm->Text1->text(), stored);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FrmDirectoryTest, ReceiveEnterWithoutFileStoresTheFolder) {
    fs::create_directories(folder / "In");
    const QString in = QString::fromStdString((folder / "In").string());
    Open();
    dir->Dir1->SetPath(in);
    dir->Command1->click();
    EXPECT_EQ(Beside("Terminal"), in.toStdString() + "\r\n");
    EXPECT_EQ(frm->Text3->text(), in);
}

TEST_F(FrmDirectoryTest, SoundmodemEnterWithNoFileSelectedRefuses) {
    WriteInProgramFolder("direwolf", "");
    Open();
    dir->Command8->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Please select the Soundmodem program first.");
    EXPECT_EQ(dialogs.boxes[0].title, "Soundmodem");
    EXPECT_FALSE(fs::exists(ProgramFolder() / "soundmodempacket.DAT"));

    Select(dir->File3, "direwolf");
    dir->Command8->click();
    const std::string path = (ProgramFolder() / "direwolf").string();
    EXPECT_EQ(folder.Read("prog/soundmodempacket.DAT"), path + "\r\n");
    EXPECT_EQ(dir->Text5->text().toStdString(), path);
}

TEST_F(FrmDirectoryTest, CallsignListLoadsTrimmedAddsInCapitalsAndPicks) {
    WriteBesideProgramFolder("CallSign.txt", "  Q1AB \r\n\r\n   \r\nN0CALL-7\r\n");
    Open();
    EXPECT_EQ(Items(dir->List2), (QStringList{"Q1AB", "N0CALL-7"}));
    for (int i = 0; i < 2; ++i) {
        dir->Text4->setText("k2xy");
        dir->CmdAdd->click();
    }
    EXPECT_EQ(Items(dir->List2), (QStringList{"Q1AB", "N0CALL-7", "K2XY", "K2XY"}));
    EXPECT_TRUE(dir->Text4->text().isEmpty());
    EXPECT_EQ(Beside("CallSign.txt"), "  Q1AB \r\n\r\n   \r\nN0CALL-7\r\nK2XY\r\nK2XY\r\n");

    dir->List2->setCurrentRow(1);
    emit dir->List2->itemClicked(dir->List2->item(1));
    EXPECT_EQ(folder.Read("prog/stationc.txt"), "N0CALL-7\r\n");

    dir->CommandDelete->click();
    EXPECT_EQ(Items(dir->List2), (QStringList{"Q1AB", "K2XY", "K2XY"}));
    EXPECT_EQ(Beside("CallSign.txt"), "Q1AB\r\nK2XY\r\nK2XY\r\n");
}

TEST_F(FrmDirectoryTest, CancelledColourPickerChangesNothing) {
    Open();
    const QColor before = frm->TxtConverse->palette().color(QPalette::Base);
    QColor offered;
    dir->CommonDialog1 = [&](const QColor& initial) {
        offered = initial;
        return std::optional<QColor>();
    };
    dir->cmdbackcolor->click();
    EXPECT_EQ(offered, QColor(Qt::white));
    EXPECT_EQ(dir->TerminalBackColor, 16777215u);
    EXPECT_TRUE(settings.values.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(frm->TxtConverse->palette().color(QPalette::Base), before);
}

TEST_F(FrmDirectoryTest, PickedBackColourIsSavedAndShown) {
    Open();
    dir->CommonDialog1 = [](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); };
    dir->cmdbackcolor->click();
    EXPECT_EQ(dir->TerminalBackColor, 255u);
    EXPECT_EQ(settings.Get("TerminalColors", "BackColor", ""), "255");
    EXPECT_EQ(dir->Picbackcolor->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(frm->TxtConverse->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(FrmDirectoryTest, LoadSelectsTheStoredSizeAndMailboxSwitch) {
    settings.Save("TerminalColors", "FontSize", "14");
    settings.Save("PersonalMailbox", "Enabled", "yes");
    Open();
    EXPECT_EQ(dir->cboTerminalFontSize->currentText(), "14");
    EXPECT_TRUE(dir->chkPersonalMailbox->isChecked());
    delete dir.data();
    settings.Save("TerminalColors", "FontSize", "13");
    Open();
    EXPECT_EQ(dir->cboTerminalFontSize->currentIndex(), -1);
}

TEST_F(FrmDirectoryTest, ReturnToTerminalWithNoSizeStores12AndPushesIntoTheMainWindow) {
    WriteInProgramFolder("stationc.txt", "Q1AB-7\r\n");
    WriteInProgramFolder("PortNumber.txt", "COM3\r\n");
    frm->hide();
    Open();
    dir->cboTerminalFontSize->setCurrentIndex(-1);
    dir->Command3->click();
    EXPECT_EQ(settings.Get("TerminalColors", "FontSize", ""), "12");
    EXPECT_EQ(s->display.TerminalFontSize, 12.0f);
    EXPECT_EQ(settings.Get("PersonalMailbox", "Enabled", ""), "No");
    EXPECT_EQ(frm->TxtCallsign->text(), "Q1AB-7");
    EXPECT_EQ(frm->Text2->text(), "COM3");
    EXPECT_TRUE(frm->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "Your settings have been saved.\r\n\r\nPlease close and restart the program for the "
              "new settings to take effect.");
    EXPECT_EQ(dialogs.boxes[0].title, "Terminal Settings");
    EXPECT_TRUE(dir.isNull() || !dir->isVisible());
}

TEST_F(FrmDirectoryTest, ReturnToTerminalWithoutStationFileSaysWhereItLooked) {
    Open();
    dir->chkPersonalMailbox->setChecked(true);
    dir->Command3->click();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "stationc.txt not found at: " + (ProgramFolder() / "stationc.txt").string());
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(settings.Get("PersonalMailbox", "Enabled", ""), "Yes");
}

TEST_F(FrmDirectoryTest, ReturnToTerminalLoadsAMainWindowClosedMeanwhile) {
    Open();
    frm->show();  // entered again from the start window, then closed
    frm->close();
    ASSERT_FALSE(frm->IsLoaded());
    dir->Command3->click();
    EXPECT_TRUE(frm->IsLoaded());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->Timer1->isActive());
    EXPECT_TRUE(frm->TimerClock->isActive());
}

TEST_F(FrmDirectoryTest, StatesTheProgramFolderInUse) {
    Open();
    const auto* shown = dir->findChild<QLineEdit*>(QStringLiteral("TxtProgramFolder"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text().toStdString(), ProgramFolder().string());
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(shown->accessibleName(), QStringLiteral("Settings folder"));
}

TEST_F(FrmDirectoryTest, SaveDirectoryReopensTheWindowAfresh) {
    Open();
    dir->Command4->click();
    ASSERT_FALSE(dir->Text2->text().isEmpty());
    dir->Command6->click();
    EXPECT_FALSE(dir->isVisible());
    frmDirectory* fresh = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDirectory*>(w); d && d->isVisible()) fresh = d;
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->Text2->text().isEmpty());
    delete fresh;
}

TEST_F(FrmDirectoryTest, LinkGroupWritesTheUsersLinkSettingsForTheNextConnection) {
    Open();
    auto* link = dir->findChild<LinkSettingsBox*>("grpLink");
    ASSERT_TRUE(link);
    link->spnWindow->setValue(4);
    EXPECT_EQ(settings.Get("Link", "Window", ""), "4");
    EXPECT_EQ(s->links.parameters.window, 4);
}

}  // namespace
