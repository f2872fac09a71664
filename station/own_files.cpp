// Program paths are read from their settings files at each call, so a program
// chosen in the setup window a moment ago is covered.
#include "station/own_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mailbox/message_store.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/station.h"
#include "terminal/session_events.h"

namespace fs = std::filesystem;

namespace {

std::string RunningProgramName() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).filename().string();
}

// The file name of the program a settings file holds the path of, read as
// the part of the program that starts it reads it.
std::string StoredProgramName(Station& s, SettingsFile file, ReadForm form) {
    std::string path(
        TrimBlanks(ReadSettingValue(SettingsPath(s.ProgramFolder(), file), form).value));
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    // Stored on another system, a path may use either separator.
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::vector<std::string> OwnNames(Station& s) {
    std::vector<std::string> names;
    for (const SettingsFile& file : settings_files::kAll)
        names.push_back(SettingsPath(s.ProgramFolder(), file).filename().string());
    names.push_back(RunningProgramName());
    names.push_back(StoredProgramName(s, settings_files::kSoundModemProgram, ReadForm::Field));
    names.push_back(StoredProgramName(s, settings_files::kTerminalProgram, ReadForm::Line));
    names.push_back(MailboxFolder(s).filename().string());
    names.push_back(SessionLogsFolder(s).filename().string());
    return names;
}

}  // namespace

bool IsStationOwnFileName(Station& s, std::string_view name) {
    const std::vector<std::string> names = OwnNames(s);
    return std::any_of(names.begin(), names.end(), [&](const std::string& own) {
        return !own.empty() && EqualsIgnoreCase(own, name);
    });
}
