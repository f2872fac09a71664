// The launcher against real processes: a stand-in modem script is started
// through QProcess, found in /proc by its image name, and ended by its PID.
#include "platform/qt/qt_processes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "modem/sound_modem.h"
#include "platform/file_path.h"
#include "station/station.h"
#include "support/fake_processes.h"
#include "support/fakes.h"
#include "support/stand_in_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class QtProcessesTest : public ::testing::Test {
  protected:
    TempFolder tmp;
    QtProcesses processes;
    RecordingDialogs dialogs;
    RecordingModemView view;
    Station s{Platform{.dialogs = &dialogs, .processes = &processes}, tmp / "Term"};

    void SetUp() override { fs::create_directories(tmp / "Term"); }
    void SelectModem(const StandInProgram& modem) {
        tmp.Write("Term/soundmodempacket.DAT", modem.Path() + "\r\n");
    }
};

// "direwolf.exe", so that a real Dire Wolf running beside the tests is not
// mistaken for the stand-in.
TEST_F(QtProcessesTest, DireWolfStandInStartsInItsFolderAndIsSeenRunning) {
    StandInProgram modem(tmp / "modem/direwolf.exe");
    SelectModem(modem);
    LaunchSoundModem(s, view);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"STARTING DIREWOLF...", "DIREWOLF"}));
    EXPECT_EQ(view.launchEnabled, false);
    EXPECT_EQ(modem.StartedIn(), (tmp / "modem").string() + "\n");

    CheckModemStatus(s, view);
    EXPECT_EQ(view.Status(), "DIREWOLF");
    LaunchSoundModem(s, view);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "direwolf is already running.");
}

// The stored path is the program's text; the disk's names and the process
// list's are UTF-8.
TEST_F(QtProcessesTest, ModemWithLettersBeyondAsciiIsFoundStartedAndSeenRunning) {
    const std::string path = PathText(tmp.path()) + "/Mod\xE8m/s\xF3undmodem";
    StandInProgram modem(FileSystemPath(path));
    tmp.Write("Term/soundmodempacket.DAT", path + "\r\n");
    LaunchSoundModem(s, view);
    EXPECT_FALSE(modem.StartedIn().empty()) << view.Status();
    CheckModemStatus(s, view);
    EXPECT_EQ(view.Status(), "S\xF3UNDMODEM");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(QtProcessesTest, ProgramThatCannotRunIsAModemError) {
    StandInProgram modem(tmp / "modem/soundmodem", false);
    SelectModem(modem);
    LaunchSoundModem(s, view);
    EXPECT_EQ(view.Status(), "MODEM ERROR");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Error 13: execv: Permission denied");
    EXPECT_FALSE(view.launchEnabled);
}

}  // namespace
