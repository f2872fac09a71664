// The QSettings store kept in a file of the test's own: values survive a new
// store on the same file, missing keys give the reader's default, and
// Windows-1252 bytes come back unchanged; a save killed partway leaves the old
// file whole, and a store that cannot be written says so.
#include "platform/qt/qt_user_settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

TEST(QtUserSettings, SavedValuesSurviveANewStore) {
    TempFolder dir;
    const QString file = QString::fromStdString((dir / "user.ini").string());
    {
        QtUserSettings store(file);
        EXPECT_EQ(store.Get("TerminalColors", "FontSize", "12"), "12");
        store.Save("TerminalColors", "FontSize", "14");
        store.Save("Settings", "MyCallsign", "Q1AB \x80\xE9");
    }
    QtUserSettings again(file);
    EXPECT_EQ(again.Get("TerminalColors", "FontSize", "12"), "14");
    EXPECT_EQ(again.Get("Settings", "MyCallsign", ""), "Q1AB \x80\xE9");
    EXPECT_EQ(again.Get("PersonalMailbox", "Enabled", "No"), "No");
    EXPECT_NE(dir.Read("user.ini").find("[TerminalColors]"), std::string::npos);
}

// The heard list is the store's largest value and is saved while the program
// runs: killed as the file reaches 4 KiB of 256, the store keeps the old list.
TEST(QtUserSettings, ASaveKilledPartwayLeavesTheOldStore) {
    TempFolder dir;
    const QString file = QString::fromStdString((dir / "user.ini").string());
    QtUserSettings(file).Save("Heard", "Stations", "Q1AB");
    const ChildEnd end = RunKilledPastFileSize(4096, [&] {
        QtUserSettings(file).Save("Heard", "Stations", std::string(256 * 1024, 'Q'));
    });
    EXPECT_EQ(end.signal, SIGXFSZ);
    EXPECT_EQ(QtUserSettings(file).Get("Heard", "Stations", ""), "Q1AB");
}

// Its folder cannot be made (a file holds the name): the first failing save
// is reported with the store's file, the next ones are not, and the values
// are still read back while the program runs.
TEST(QtUserSettings, AFailedSaveIsReportedOnce) {
    TempFolder dir;
    dir.Write("blocked", "a file where the store's folder belongs");
    const std::string file = (dir / "blocked/user.ini").string();
    QtUserSettings store(QString::fromStdString(file));
    std::vector<std::string> reports;
    store.OnSaveFailure([&](const std::string& failed) { reports.push_back(failed); });
    store.Save("TerminalColors", "FontSize", "14");
    store.Save("Heard", "Stations", "Q1AB");
    EXPECT_EQ(reports, std::vector<std::string>{file});
    EXPECT_EQ(store.Get("TerminalColors", "FontSize", "12"), "14");
}

}  // namespace
