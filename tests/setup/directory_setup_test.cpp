#include "setup/directory_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_path.h"
#include "station/station.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The program folder is "Term" in a temporary folder; files placed beside it
// land in the temporary folder as "Term<name>".
class DirectorySetupTest : public ::testing::Test {
  protected:
    TempFolder tmp;
    fs::path programFolder = tmp / "Term";
    RecordingDialogs dialogs;
    Station s{Platform{.dialogs = &dialogs}, programFolder};

    void SetUp() override { fs::create_directory(programFolder); }
    std::string Folder(const std::string& name) const { return (tmp / name).string(); }
    const RecordingDialogs::Box& OnlyBox() const {
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        return dialogs.boxes.at(0);
    }
};

TEST_F(DirectorySetupTest, FolderEnterStoresFolderOrJoinedFile) {
    struct Row {
        const char* name;
        std::string folder;
        const char* file;
        std::string stored;
    } rows[] = {
        {"folder and file", "/home/op/Mail", "out.txt", "/home/op/Mail/out.txt"},
        {"folder only", "/home/op/Mail", "", "/home/op/Mail"},
        {"root folder gets no second slash", "/", "out.txt", "/out.txt"},
        {"no folder: the program folder", "", "", programFolder.string() + "/"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(EnterFolderLocation(s, settings_files::kSendLocation, r.folder, r.file), r.stored)
            << r.name;
        EXPECT_EQ(tmp.Read("TermSENDterminal.DAT"), r.stored + "\r\n") << r.name;
    }
    EnterFolderLocation(s, settings_files::kReceiveLocation, "/srv/in", "");
    EXPECT_EQ(tmp.Read("TermTerminal"), "/srv/in\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DirectorySetupTest, FolderEnterReportsAFailedWrite) {
    fs::create_directory(tmp / "TermSENDterminal.DAT");  // a folder where the file should be
    EXPECT_FALSE(EnterFolderLocation(s, settings_files::kSendLocation, "/x", ""));
    EXPECT_EQ(OnlyBox().icon, MessageIcon::Error);
    EXPECT_EQ(OnlyBox().text.rfind("An error has occurred: ", 0), 0u);
    EXPECT_EQ(OnlyBox().title, kProgramTitle);
}

TEST_F(DirectorySetupTest, ProgramEnterWithoutFileRefusesAndStoresNothing) {
    EXPECT_FALSE(EnterProgramLocation(s, kSoundmodemGroup, Folder(""), "  "));
    EXPECT_EQ(OnlyBox().text, "Please select the Soundmodem program first.");
    EXPECT_EQ(OnlyBox().icon, MessageIcon::Warning);
    EXPECT_EQ(OnlyBox().title, "Soundmodem");
    EXPECT_FALSE(fs::exists(tmp / "Term/soundmodempacket.DAT"));
}

TEST_F(DirectorySetupTest, ProgramEnterStoresOnlyAnExistingFile) {
    fs::create_directory(tmp / "dw");
    tmp.Write("dw/direwolf", "");
    EXPECT_FALSE(EnterProgramLocation(s, kTerminalProgramGroup, Folder("dw"), "gone"));
    EXPECT_EQ(OnlyBox().text,
              "The selected Terminal program could not be found.\r\n\r\n" + Folder("dw") + "/gone");
    EXPECT_EQ(OnlyBox().title, "Terminal");
    EXPECT_FALSE(fs::exists(tmp / "Term/Terminalprogram.DAT"));

    EXPECT_EQ(EnterProgramLocation(s, kSoundmodemGroup, Folder("dw"), "direwolf"),
              Folder("dw") + "/direwolf");
    EXPECT_EQ(tmp.Read("Term/soundmodempacket.DAT"), Folder("dw") + "/direwolf\r\n");
}

// The window's folder and file name are the program's text; the disk's names are UTF-8.
TEST_F(DirectorySetupTest, ProgramEnterFindsAPathWithLettersBeyondAscii) {
    const std::string folder = Folder("Mod\xE8m"), file = "s\xF3undmodem";
    fs::create_directory(FileSystemPath(folder));
    std::ofstream(FileSystemPath(folder + "/" + file)) << "#!/bin/sh\n";
    EXPECT_EQ(EnterProgramLocation(s, kSoundmodemGroup, folder, file), folder + "/" + file);
    EXPECT_EQ(tmp.Read("Term/soundmodempacket.DAT"), folder + "/" + file + "\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DirectorySetupTest, ProgramEnterWithBlankFolderLooksInTheProgramFolder) {
    tmp.Write("Term/qd4kzb-terminal", "");
    EXPECT_EQ(EnterProgramLocation(s, kTerminalProgramGroup, " ", "qd4kzb-terminal"),
              programFolder.string() + "/qd4kzb-terminal");
    EXPECT_EQ(tmp.Read("Term/Terminalprogram.DAT"),
              programFolder.string() + "/qd4kzb-terminal\r\n");
}

TEST_F(DirectorySetupTest, FolderRecordIsWrittenBesideTheProgramFolderEachTime) {
    RecordFolder(s, settings_files::kSendFolderRecord, "/a");
    RecordFolder(s, settings_files::kSendFolderRecord, "/a/b");
    EXPECT_EQ(tmp.Read("TermTerminalsave.dat"), "/a/b\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DirectorySetupTest, CreateFolderTellsWhatHappened) {
    const std::string base = Folder("");
    struct Row {
        const char* name;
        CreateFolderGroup group;
        std::string folder;
        const char* typed;
        bool emptyName;
        MessageIcon icon;
        std::string text;
    } rows[] = {
        {"blanks only", CreateFolderGroup::Receive, base, "   ", false, MessageIcon::Warning,
         "Please enter a folder name."},
        {"created, name trimmed", CreateFolderGroup::Receive, base, " Mail ", true,
         MessageIcon::Information, "Directory created: " + base + "Mail"},
        {"exists", CreateFolderGroup::Send, base, "Mail", true, MessageIcon::Information,
         "Directory already exists: " + base + "Mail"},
        {"receive failure", CreateFolderGroup::Receive, Folder("no/such"), "x", false,
         MessageIcon::Error, "Error creating directory: No such file or directory"},
        {"send failure", CreateFolderGroup::Send, Folder("no/such"), "x", false, MessageIcon::Error,
         "Cannot create directory: No such file or directory"},
    };
    for (const auto& r : rows) {
        dialogs.boxes.clear();
        EXPECT_EQ(CreateFolderFromName(s, r.group, r.folder, r.typed), r.emptyName) << r.name;
        EXPECT_EQ(OnlyBox().text, r.text) << r.name;
        EXPECT_EQ(OnlyBox().icon, r.icon) << r.name;
    }
    EXPECT_TRUE(fs::is_directory(tmp / "Mail"));
}

TEST_F(DirectorySetupTest, CallsignsAreAddedInCapitalsWithDuplicatesKept) {
    EXPECT_EQ(AddCallsign(s, "q1ab-7"), "Q1AB-7");
    EXPECT_EQ(AddCallsign(s, "q1ab-7"), "Q1AB-7");
    EXPECT_EQ(tmp.Read("TermCallSign.txt"), "Q1AB-7\r\nQ1AB-7\r\n");
    EXPECT_FALSE(AddCallsign(s, ""));
    EXPECT_EQ(OnlyBox().text, "Please type something first.");
    EXPECT_EQ(OnlyBox().icon, MessageIcon::None);
}

TEST_F(DirectorySetupTest, DeleteNeedsASelectionAndRewritesTheList) {
    std::vector<std::string> list{"N0CALL", "Q1AB", "K2XY"};
    EXPECT_FALSE(DeleteCallsign(s, list, -1));
    EXPECT_EQ(OnlyBox().text, "Please select an item to delete.");
    EXPECT_TRUE(DeleteCallsign(s, list, 1));
    EXPECT_EQ(list, (std::vector<std::string>{"N0CALL", "K2XY"}));
    EXPECT_EQ(tmp.Read("TermCallSign.txt"), "N0CALL\r\nK2XY\r\n");
}

TEST_F(DirectorySetupTest, PickedCallsignBecomesTheStationCallsign) {
    PickStationCallsign(s, "Q1AB-7");
    EXPECT_EQ(tmp.Read("Term/stationc.txt"), "Q1AB-7\r\n");
    fs::remove(tmp / "Term/stationc.txt");
    fs::create_directory(tmp / "Term/stationc.txt");
    PickStationCallsign(s, "Q1AB-7");
    EXPECT_EQ(OnlyBox().text.rfind("[List2_Click ERR ", 0), 0u);
}

}  // namespace
