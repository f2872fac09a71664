// The setup window's operations over the settings files. Paths use this
// platform's separator "/"; a folder that already ends with a separator gets
// no second one.
#include "setup/directory_setup.h"

#include <filesystem>
#include <system_error>

#include "platform/file_path.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/station.h"

namespace fs = std::filesystem;

const ProgramGroup kSoundmodemGroup{
    settings_files::kSoundModemProgram, "Please select the Soundmodem program first.",
    "The selected Soundmodem program could not be found.", "Soundmodem", "Soundmodem Setup"};
const ProgramGroup kTerminalProgramGroup{
    settings_files::kTerminalProgram, "Please select the Terminal program first.",
    "The selected Terminal program could not be found.", "Terminal", "Terminal Setup"};

namespace {

bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::string ErrorNumberText(const std::error_code& ec) { return std::to_string(ec.value()); }

fs::path PathOf(const Station& s, SettingsFile file) {
    return SettingsPath(s.ProgramFolder(), file);
}

// The list message boxes carry no icon and the program title.
void ShowListError(Station& s, const std::string& tag, const std::error_code& ec) {
    s.dialogs().ShowMessage("[" + tag + " " + ErrorNumberText(ec) + "] " + ec.message(),
                            MessageIcon::None);
}

}  // namespace

std::string ProgramFolderWithSeparator(const Station& s) {
    const std::string folder = s.ProgramFolder().string();
    return EndsWithSeparator(folder) ? folder : folder + "/";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return EndsWithSeparator(folder) ? folder + name : folder + "/" + name;
}

std::optional<std::string> EnterFolderLocation(Station& s, SettingsFile file,
                                               const std::string& folder,
                                               const std::string& selectedFile) {
    const std::string base = folder.empty() ? ProgramFolderWithSeparator(s) : folder;
    const std::string value = selectedFile.empty() ? base : JoinPath(base, selectedFile);
    if (const auto ec = WriteSettingValue(PathOf(s, file), value)) {
        s.dialogs().ShowMessage("An error has occurred: " + ec.message(), MessageIcon::Error);
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> EnterProgramLocation(Station& s, const ProgramGroup& group,
                                                const std::string& folder,
                                                const std::string& selectedFile) {
    const std::string base = TrimBlanks(folder).empty() ? PathText(s.ProgramFolder()) : folder;
    if (TrimBlanks(selectedFile).empty()) {
        s.dialogs().ShowMessage(group.notSelected, MessageIcon::Warning, group.title);
        return std::nullopt;
    }
    const std::string path = JoinPath(base, selectedFile);
    if (!IsRegularFile(FileSystemPath(path))) {
        s.dialogs().ShowMessage(std::string(group.notFound) + "\r\n\r\n" + path,
                                MessageIcon::Warning, group.title);
        return std::nullopt;
    }
    if (const auto ec = WriteSettingValue(PathOf(s, group.file), path)) {
        s.dialogs().ShowMessage("Error " + ErrorNumberText(ec) + ": " + ec.message(),
                                MessageIcon::Error, group.failureTitle);
        return std::nullopt;
    }
    return path;
}

void RecordFolder(Station& s, SettingsFile record, const std::string& folder) {
    if (const auto ec = WriteSettingValue(PathOf(s, record), folder))
        s.dialogs().ShowMessage("Error saving directory path: " + ec.message(), MessageIcon::Error);
}

bool CreateFolderFromName(Station& s, CreateFolderGroup group, const std::string& folder,
                          const std::string& name) {
    const std::string base = folder.empty() ? ProgramFolderWithSeparator(s) : folder;
    const std::string trimmed(TrimBlanks(name));
    if (trimmed.empty()) {
        s.dialogs().ShowMessage("Please enter a folder name.", MessageIcon::Warning);
        return false;
    }
    const std::string path = JoinPath(base, trimmed);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        s.dialogs().ShowMessage("Directory already exists: " + path, MessageIcon::Information);
        return true;
    }
    if (fs::create_directory(path, ec); ec) {
        s.dialogs().ShowMessage(
            (group == CreateFolderGroup::Receive ? "Error creating directory: "
                                                 : "Cannot create directory: ") +
                ec.message(),
            MessageIcon::Error);
        return false;
    }
    s.dialogs().ShowMessage("Directory created: " + path, MessageIcon::Information);
    return true;
}

std::optional<std::string> AddCallsign(Station& s, const std::string& typed) {
    if (typed.empty()) {
        s.dialogs().ShowMessage("Please type something first.", MessageIcon::None);
        return std::nullopt;
    }
    const std::string callsign = ToUpperAscii(typed);
    if (const auto ec = AppendSettingValue(PathOf(s, settings_files::kCallSignList), callsign))
        ShowListError(s, "ADD ERR", ec);
    return callsign;
}

bool DeleteCallsign(Station& s, std::vector<std::string>& callsigns, int selected) {
    if (selected < 0 || selected >= static_cast<int>(callsigns.size())) {
        s.dialogs().ShowMessage("Please select an item to delete.", MessageIcon::None);
        return false;
    }
    callsigns.erase(callsigns.begin() + selected);
    if (const auto ec = RewriteCallsignList(PathOf(s, settings_files::kCallSignList), callsigns))
        ShowListError(s, "DELETE ERR", ec);
    return true;
}

void PickStationCallsign(Station& s, const std::string& callsign) {
    if (const auto ec = WriteSettingValue(PathOf(s, settings_files::kStationCall), callsign))
        ShowListError(s, "List2_Click ERR", ec);
}
