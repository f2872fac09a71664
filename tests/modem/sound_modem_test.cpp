#include "modem/sound_modem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "station/station.h"
#include "support/fake_processes.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A program folder "Term" inside a temporary folder, so files placed beside
// it ("Termbuttonstates.dat") stay in the temporary folder too.
class SoundModemTest : public ::testing::Test {
  protected:
    TempFolder tmp;
    fs::path programFolder = tmp / "Term";
    FakeProcesses processes;
    CountingEventLoop events;
    RecordingDialogs dialogs;
    RecordingModemView view;
    Station s{Platform{.dialogs = &dialogs, .processes = &processes, .eventLoop = &events},
              programFolder};

    void SetUp() override { fs::create_directory(programFolder); }

    // Stores the modem path as the setup window does.
    void SelectModem(const std::string& path) {
        tmp.Write("Term/soundmodempacket.DAT", path + "\r\n");
    }
    // A modem program file in its own folder; returns its full path.
    std::string InstallModem(const std::string& folder, const std::string& file) {
        fs::create_directories(tmp / folder);
        tmp.Write(folder + "/" + file, "#!/bin/sh\n");
        return (tmp / folder / file).string();
    }
    std::optional<std::string> ButtonStates() const {
        if (!fs::exists(tmp / "Termbuttonstates.dat")) return std::nullopt;
        return tmp.Read("Termbuttonstates.dat");
    }
};

TEST(SplitModemPath, CutsAtTheLastSlashOrBackslashAndDropsExe) {
    struct Row {
        const char* name;
        const char* path;
        const char* executable;
        const char* folder;
        const char* display;
    } rows[] = {
        {"windows path", "C:\\Radio\\direwolf\\DIREWOLF.EXE", "DIREWOLF.EXE", "C:\\Radio\\direwolf",
         "DIREWOLF"},
        {"linux path", "/usr/bin/direwolf", "direwolf", "/usr/bin", "direwolf"},
        {"mixed, last one wins", "/opt/sm\\bin/soundmodem.Exe", "soundmodem.Exe", "/opt/sm\\bin",
         "soundmodem"},
        {".exe only at the end", "/x/a.exe.sh", "a.exe.sh", "/x", "a.exe.sh"},
    };
    for (const auto& r : rows) {
        const auto m = SplitModemPath(r.path);
        ASSERT_TRUE(m) << r.name;
        EXPECT_EQ(m->executable, r.executable) << r.name;
        EXPECT_EQ(m->folder, r.folder) << r.name;
        EXPECT_EQ(m->displayName, r.display) << r.name;
    }
    EXPECT_FALSE(SplitModemPath("direwolf.exe"));
}

TEST_F(SoundModemTest, StatusCheckShowsSelectionAndRunningState) {
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::vector<std::string>> running;
        const char* status;
    } rows[] = {
        {"no file", std::nullopt, std::vector<std::string>{}, "Not Selected"},
        {"empty", "", std::vector<std::string>{}, "Not Selected"},
        {"blank in capitals", "  BLANK ", std::vector<std::string>{}, "Not Selected"},
        {"not in the list", "/opt/dw/direwolf", std::vector<std::string>{"bash"}, "Not Running"},
        {"no list at all", "/opt/dw/direwolf", std::nullopt, "Not Running"},
        {"running, name trimmed and case ignored", "C:\\Radio\\direwolf\\DIREWOLF.EXE",
         std::vector<std::string>{" direwolf.exe "}, "DIREWOLF"},
        {"field form stops at a comma", "/opt/a,b/direwolf", std::vector<std::string>{"direwolf"},
         "Not Running"},
    };
    for (const auto& r : rows) {
        fs::remove(tmp / "Term/soundmodempacket.DAT");
        if (r.stored) SelectModem(*r.stored);
        processes.running = r.running;
        CheckModemStatus(s, view);
        EXPECT_EQ(view.Status(), r.status) << r.name;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(view.launchEnabled);
}

TEST_F(SoundModemTest, RefusalsShowStatusAndMessageAndLeaveTheButtonAlone) {
    const std::string missing = (tmp / "nowhere/soundmodem.exe").string();
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        const char* status;
        std::string message;
    } rows[] = {
        {"no file", std::nullopt, "NOT SELECTED",
         "Sound modem has not been selected.\r\nPlease select the sound modem program first."},
        {"blank", "blank", "NOT SELECTED", "No sound modem program has been selected."},
        {"no such program", missing, "PROGRAM NOT FOUND",
         "The selected sound modem could not be found:\r\n\r\n" + missing +
             "\r\n\r\nPlease select the modem program again."},
    };
    for (const auto& r : rows) {
        fs::remove(tmp / "Term/soundmodempacket.DAT");
        if (r.stored) SelectModem(*r.stored);
        dialogs.boxes.clear();
        LaunchSoundModem(s, view);
        EXPECT_EQ(view.Status(), r.status) << r.name;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << r.name;
        EXPECT_EQ(dialogs.boxes[0].text, r.message) << r.name;
        EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Warning) << r.name;
        EXPECT_EQ(dialogs.boxes[0].title, "Sound Modem") << r.name;
    }
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_FALSE(view.launchEnabled);
    EXPECT_FALSE(ButtonStates());
}

TEST_F(SoundModemTest, DireWolfStartsInItsOwnFolderAndIsSeenRunning) {
    const std::string path = InstallModem("dw", "direwolf");
    SelectModem(path);
    LaunchSoundModem(s, view);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_TRUE(processes.starts[0].opened);
    EXPECT_EQ(processes.starts[0].program, path);
    EXPECT_EQ(processes.starts[0].folder, (tmp / "dw").string());
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"STARTING DIREWOLF...", "DIREWOLF"}));
    EXPECT_EQ(events.runs, 1);
    EXPECT_EQ(view.launchEnabled, false);
    EXPECT_EQ(ButtonStates(), "False\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SoundModemTest, OtherModemRunsAsCommandLineAndStaysStartingUntilSeen) {
    const std::string path = InstallModem("sm", "soundmodem.exe");
    SelectModem(path);
    processes.startedShowsRunning = false;
    LaunchSoundModem(s, view);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_FALSE(processes.starts[0].opened);
    EXPECT_EQ(processes.starts[0].program, path);
    EXPECT_EQ(view.Status(), "STARTING SOUNDMODEM...");
    EXPECT_EQ(view.launchEnabled, false);
}

TEST_F(SoundModemTest, AlreadyRunningIsToldAndStillDisablesTheButton) {
    SelectModem(InstallModem("sm", "SoundModem.exe"));
    processes.running = std::vector<std::string>{"SOUNDMODEM.EXE"};
    LaunchSoundModem(s, view);
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_EQ(view.Status(), "SOUNDMODEM");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "SoundModem is already running.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(view.launchEnabled, false);
    EXPECT_EQ(ButtonStates(), "False\r\n");
}

TEST_F(SoundModemTest, RefusedDireWolfIsReportedAndStillDisablesTheButton) {
    SelectModem(InstallModem("dw", "direwolf.exe"));
    processes.result = {false, 2, "No such file or directory"};
    LaunchSoundModem(s, view);
    EXPECT_EQ(view.Status(), "DIREWOLF FAILED");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "Failed to launch Dire Wolf.\r\n\r\nCheck the path or configuration.");
    EXPECT_EQ(dialogs.boxes[0].title, "Dire Wolf");
    EXPECT_EQ(view.launchEnabled, false);
    EXPECT_EQ(ButtonStates(), "False\r\n");
}

TEST_F(SoundModemTest, RefusedCommandLineIsAModemErrorAndKeepsTheButton) {
    SelectModem(InstallModem("sm", "soundmodem"));
    processes.result = {false, 13, "execv: Permission denied"};
    LaunchSoundModem(s, view);
    EXPECT_EQ(view.Status(), "MODEM ERROR");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Error 13: execv: Permission denied");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.boxes[0].title, "Sound Modem");
    EXPECT_FALSE(view.launchEnabled);
    EXPECT_FALSE(ButtonStates());
}

TEST_F(SoundModemTest, ResetAsksAndOnlyYesEnablesTheButton) {
    ResetSoundModem(s, view);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Do you want to reset Soundmodem?");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.boxes[0].title, "Reset Confirmation");
    EXPECT_FALSE(view.launchEnabled);
    EXPECT_FALSE(ButtonStates());

    dialogs.answers = {true};
    ResetSoundModem(s, view);
    EXPECT_EQ(view.launchEnabled, true);
    EXPECT_EQ(ButtonStates(), "#TRUE#\r\n");
}

TEST_F(SoundModemTest, ResetReportsAStateThatCannotBeStored) {
    fs::create_directory(tmp / "Termbuttonstates.dat");  // a folder where the file goes
    dialogs.answers = {true};
    ResetSoundModem(s, view);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "Error " + std::to_string(EISDIR) + ": " +
                                         std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_EQ(dialogs.boxes[1].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.boxes[1].title, "Sound Modem");
    EXPECT_TRUE(view.launchEnabled);
}

}  // namespace
