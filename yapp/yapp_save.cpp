// Saving a received file. The receive location may name a folder, or a folder
// and a file joined by "\" (or "/" on this system): a location that is not an
// existing folder stands for the folder it is in.
#include "yapp/yapp_save.h"

#include <string_view>
#include <system_error>

#include "platform/file_path.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/station.h"

namespace {
namespace fs = std::filesystem;

bool ReportSaveFailure(Station& s, int ch, const std::string& path, const std::string& reason) {
    s.out(ch).AppendConverseText("*** YAPP ERROR: Cannot save " + path + ": " + reason + "\r\n");
    return false;
}

std::string Reason(const std::error_code& ec) { return ec.message(); }

// The path a received file is known by in the converse pane.
std::string SavedPath(Station& s, int ch) { return PathText(s.yapp(ch).YappRxFile.Target()); }
}  // namespace

std::string YappReceiveFolder(Station& s) {
    const auto file = SettingsPath(s.ProgramFolder(), settings_files::kReceiveLocation);
    std::string folder;
    if (SettingsFileExists(file))
        folder =
            FolderOfLocation(std::string(TrimBlanks(ReadSettingValue(file, ReadForm::Line).value)));
    if (folder.empty()) folder = WithTrailingSeparator(PathText(s.ProgramFolder())) + "Received";
    return folder;
}

bool StartReceivedFile(Station& s, int ch, const std::string& name) {
    const std::string folder = YappReceiveFolder(s);
    const std::string path = WithTrailingSeparator(folder) + name;
    std::error_code ec;
    if (!fs::is_directory(FileSystemPath(folder), ec) &&
        !fs::create_directory(FileSystemPath(folder), ec) && ec)
        return ReportSaveFailure(s, ch, path, "cannot create the folder: " + Reason(ec));
    ec = s.yapp(ch).YappRxFile.Open(FileSystemPath(path));
    return ec ? ReportSaveFailure(s, ch, path, Reason(ec)) : true;
}

bool WriteReceivedBlock(Station& s, int ch, const Bytes& block) {
    const std::error_code ec = s.yapp(ch).YappRxFile.Append(
        std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
    return ec ? ReportSaveFailure(s, ch, SavedPath(s, ch), Reason(ec)) : true;
}

// The rename replaces a link at the name rather than following it, and
// refuses a folder there.
bool NameReceivedFile(Station& s, int ch) {
    const std::string path = SavedPath(s, ch);
    const std::error_code ec = s.yapp(ch).YappRxFile.Keep();
    if (ec) return ReportSaveFailure(s, ch, path, Reason(ec));
    s.out(ch).AppendConverseText("*** YAPP saved to: " + path + "\r\n");
    return true;
}
