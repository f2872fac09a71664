// The sound-modem launcher and its status box. Dire Wolf reads its
// configuration from its working folder, so it is started in its own folder;
// any other modem is started by its path alone. The program is otherwise left
// alone: nothing here stops or watches it.
#include "modem/sound_modem.h"

#include <cerrno>
#include <system_error>

#include "platform/file_path.h"
#include "platform/modem_view.h"
#include "platform/processes.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/station.h"

namespace {

constexpr const char* kTitle = "Sound Modem";

struct ModemError {
    int number;
    std::string description;
};

// Pairs an errno value with the standard library's text for it, as the error dialog shows them.
ModemError ErrorOf(int code) { return {code, std::generic_category().message(code)}; }

// The stored modem path, trimmed; nothing when the file is missing. An
// existing file that cannot be read is an error.
std::optional<std::string> ReadModemPath(Station& s, std::optional<ModemError>& error) {
    const auto file = SettingsPath(s.ProgramFolder(), settings_files::kSoundModemProgram);
    if (!SettingsFileExists(file)) return std::nullopt;
    const SettingValue value = ReadSettingValue(file, ReadForm::Field);
    // An unreadable file still returns its trimmed value; callers test the error first and stop
    // there.
    if (!value.found) error = ErrorOf(EIO);
    return std::string(TrimBlanks(value.value));
}

bool IsNoneSelected(const std::string& path) {
    // The word blank, in any case, counts as no choice, as does an empty path.
    return path.empty() || EqualsIgnoreCase(path, "blank");
}

std::string DisplayNameOf(const std::string& executable) {
    const std::size_t n = executable.size();
    // Drops a final .exe in any case: "sm.EXE" shows as "sm"; names of under four characters are
    // kept whole.
    if (n >= 4 && EqualsIgnoreCase(std::string_view(executable).substr(n - 4), ".exe"))
        return executable.substr(0, n - 4);
    return executable;
}

std::string StartingText(const ModemProgram& m) {
    // For a display name "sm" this reads "STARTING SM...".
    return "STARTING " + ToUpperAscii(m.displayName) + "...";
}

void ShowError(Station& s, const ModemError& e) {
    s.dialogs().ShowMessage("Error " + std::to_string(e.number) + ": " + e.description,
                            MessageIcon::Error, kTitle);
}

void ReportFailure(Station& s, ModemView& view, const ModemError& e) {
    view.ShowModemStatus("MODEM ERROR");
    ShowError(s, e);
}

// Steps 1 to 3 of the launch: the program to start, or nothing after a refusal
// has been shown.
std::optional<std::string> SelectedProgram(Station& s, ModemView& view) {
    std::optional<ModemError> error;
    const auto path = ReadModemPath(s, error);
    if (error) {
        ReportFailure(s, view, *error);
        return std::nullopt;
    }
    // A missing settings file and a stored empty or blank path get different warnings but the same
    // status.
    if (!path || IsNoneSelected(*path)) {
        view.ShowModemStatus("NOT SELECTED");
        s.dialogs().ShowMessage(path ? "No sound modem program has been selected."
                                     : "Sound modem has not been selected.\r\n"
                                       "Please select the sound modem program first.",
                                MessageIcon::Warning, kTitle);
        return std::nullopt;
    }
    // The path must name an existing regular file; a folder or a program no longer there stops the
    // launch here.
    if (!IsRegularFile(FileSystemPath(*path))) {
        view.ShowModemStatus("PROGRAM NOT FOUND");
        s.dialogs().ShowMessage("The selected sound modem could not be found:\r\n\r\n" + *path +
                                    "\r\n\r\nPlease select the modem program again.",
                                MessageIcon::Warning, kTitle);
        return std::nullopt;
    }
    return path;
}

// Steps 6 to 8: false after a failure that ends the launch without step 9.
bool StartModem(Station& s, ModemView& view, const ModemProgram& m) {
    // Shown before starting, so the status reads as starting while the launch runs.
    view.ShowModemStatus(StartingText(m));
    // Matched on the upper-cased display name; only this program gets OpenProgram with its own
    // folder, every other one RunCommandLine with the path alone.
    if (ToUpperAscii(m.displayName) == "DIREWOLF") {
        if (!s.processes().OpenProgram(m.path, m.folder).started) {
            view.ShowModemStatus("DIREWOLF FAILED");
            s.dialogs().ShowMessage(
                "Failed to launch Dire Wolf.\r\n\r\nCheck the path or configuration.",
                MessageIcon::Warning, "Dire Wolf");
            return true;
        }
    } else if (const StartResult r = s.processes().RunCommandLine(m.path); !r.started) {
        ReportFailure(s, view, {r.errorNumber, r.errorDescription});
        return false;
    }
    // Pending events are run once before the process list is checked; a program not listed yet
    // leaves the starting text in the status.
    s.eventLoop().RunPendingEvents();
    view.ShowModemStatus(IsProcessRunning(s.processes(), m.executable) ? ToUpperAscii(m.displayName)
                                                                       : StartingText(m));
    return true;
}

}  // namespace

std::optional<ModemProgram> SplitModemPath(const std::string& path) {
    // Cuts at the last slash or backslash: "C:\modems\sm.exe" gives executable "sm.exe", folder
    // "C:\modems" and display name "sm"; a path with neither gives nothing.
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return std::nullopt;
    const std::string executable = path.substr(cut + 1);
    return ModemProgram{path, executable, path.substr(0, cut), DisplayNameOf(executable)};
}

bool IsProcessRunning(Processes& processes, const std::string& imageName) {
    const auto names = processes.ImageNames();
    // No process list counts as not running, which lets a launch go ahead.
    if (!names) return false;
    // Both sides are trimmed and upper-cased, so "sm.exe" matches " SM.EXE".
    const std::string wanted = ToUpperAscii(TrimBlanks(imageName));
    for (const auto& name : *names)
        if (ToUpperAscii(TrimBlanks(name)) == wanted) return true;
    return false;
}

void CheckModemStatus(Station& s, ModemView& view) {
    std::optional<ModemError> error;
    const auto path = ReadModemPath(s, error);
    // Its labels differ from the launch's: a read error shows as Status Error, and no dialog is
    // raised.
    if (error) return view.ShowModemStatus("Status Error");
    if (!path || IsNoneSelected(*path)) return view.ShowModemStatus("Not Selected");
    // No separator: the whole path is the executable name.
    const std::string executable = path->substr(path->find_last_of("/\\") + 1);
    view.ShowModemStatus(IsProcessRunning(s.processes(), executable)
                             ? ToUpperAscii(DisplayNameOf(executable))
                             : "Not Running");
}

void LaunchSoundModem(Station& s, ModemView& view) {
    const auto path = SelectedProgram(s, view);
    if (!path) return;
    const auto program = SplitModemPath(*path);
    if (!program) return ReportFailure(s, view, ErrorOf(EINVAL));
    // A program already running is not started again, but the button state is still stored and the
    // button disabled as after a start.
    if (IsProcessRunning(s.processes(), program->executable)) {
        view.ShowModemStatus(ToUpperAscii(program->displayName));
        s.dialogs().ShowMessage(program->displayName + " is already running.",
                                MessageIcon::Information, kTitle);
    } else if (!StartModem(s, view, *program)) {
        return;
    }
    const auto states = SettingsPath(s.ProgramFolder(), settings_files::kButtonStates);
    // A failed write is reported and returns before the button is disabled, so it stays usable.
    if (const auto ec = WriteSettingBool(states, false, BoolForm::Plain))
        return ReportFailure(s, view, {ec.value(), ec.message()});
    view.SetLaunchEnabled(false);
}

void ResetSoundModem(Station& s, ModemView& view) {
    // Declining leaves both the button and its stored state as they were.
    if (!s.dialogs().AskYesNo("Do you want to reset Soundmodem?", MessageIcon::Question,
                              "Reset Confirmation"))
        return;
    view.SetLaunchEnabled(true);
    const auto states = SettingsPath(s.ProgramFolder(), settings_files::kButtonStates);
    // The button is usable now, but the next load would disable it again.
    if (const auto ec = WriteSettingBool(states, true, BoolForm::Delimited))
        ShowError(s, {ec.value(), ec.message()});
}
