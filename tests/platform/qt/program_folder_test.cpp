// Where the station keeps its settings files: a program unpacked into a folder
// of its own keeps them in and beside that folder; an installed program, or
// one that cannot write there, keeps them in a per-user station folder, and
// both placements of the files then land in the operator's own data folder.
#include "platform/qt/program_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "setup/settings_store.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct ProgramFolderTest : ::testing::Test {
    TempFolder dir;
    fs::path own = dir / "radio" / "term";
    fs::path userData = dir / "home" / ".local" / "share";
    fs::path station = userData / "QD4KZB Terminal" / "station";
    void SetUp() override { fs::create_directories(own); }
};

TEST_F(ProgramFolderTest, UnpackedProgramKeepsItsOwnFolder) {
    EXPECT_EQ(ChooseProgramFolder({own, "/usr/bin", userData}), own);
    EXPECT_FALSE(fs::exists(station));
}

TEST_F(ProgramFolderTest, InstalledOrUnwritableProgramUsesThePerUserStationFolder) {
    const struct {
        const char* name;
        fs::path executableFolder;
        fs::path installedFolder;
    } rows[] = {
        {"installed folder", own, own},
        {"installed folder spelled with a trailing dot", own, own / "."},
        {"folder that does not exist", dir / "gone" / "bin", "/usr/bin"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChooseProgramFolder({row.executableFolder, row.installedFolder, userData}),
                  station);
        EXPECT_TRUE(fs::is_directory(station));
    }
}

// Root writes anywhere, so folder modes are tried as an unprivileged user there.
template <typename Check>
bool AsUnprivilegedUser(Check check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProgramFolderTest, OnlyTheProgramsOwnFolderDecides) {
    constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& open :
         {dir.path(), userData.parent_path().parent_path(), userData.parent_path(), userData})
        fs::create_directories(open), fs::permissions(open, fs::perms::all);
    const struct {
        const char* name;
        fs::perms above;
        fs::perms own;
        bool ownChosen;
    } rows[] = {
        {"both writable", fs::perms::all, fs::perms::all, true},
        {"folder above read-only", kReadOnly, fs::perms::all, true},
        {"own folder read-only", fs::perms::all, kReadOnly, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::permissions(own, row.own);
        fs::permissions(own.parent_path(), row.above);
        const fs::path expected = row.ownChosen ? own : station;
        EXPECT_TRUE(AsUnprivilegedUser([&] {
            return ChooseProgramFolder({own, "/usr/bin", userData}) == expected;
        }));
        fs::permissions(own.parent_path(), fs::perms::all);
        fs::permissions(own, fs::perms::all);
    }
}

TEST_F(ProgramFolderTest, BothPlacementsOfAnInstalledProgramStayInTheUserDataFolder) {
    const fs::path folder = ChooseProgramFolder({own, own, userData});
    EXPECT_EQ(SettingsPath(folder, settings_files::kPortNumber), station / "PortNumber.txt");
    EXPECT_EQ(SettingsPath(folder, settings_files::kCallSignList),
              userData / "QD4KZB Terminal" / "stationCallSign.txt");
    EXPECT_FALSE(WriteSettingValue(SettingsPath(folder, settings_files::kCallSignList), "Q1AB"));
}

}  // namespace
