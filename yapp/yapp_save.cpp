// Saving a received file. The receive location may name a folder, or a folder
// and a file joined by "\" (or "/" on this system): a location that is not an
// existing folder stands for the folder it is in.
#include "yapp/yapp_save.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/file_path.h"
#include "platform/text.h"
#include "setup/settings_store.h"
#include "station/station.h"

namespace {
namespace fs = std::filesystem;

void ReportSaveFailure(Station& s, int ch, const std::string& path, const std::string& reason) {
    s.out(ch).AppendConverseText("*** YAPP ERROR: Cannot save " + path + ": " + reason + "\r\n");
}

std::string Reason(const std::error_code& ec) { return ec.message(); }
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

bool SaveYappFile(Station& s, int ch, const std::string& name, const Bytes& data) {
    const std::string folder = YappReceiveFolder(s);
    const std::string path = WithTrailingSeparator(folder) + name;
    std::error_code ec;
    if (!fs::is_directory(FileSystemPath(folder), ec) &&
        !fs::create_directory(FileSystemPath(folder), ec) && ec) {
        ReportSaveFailure(s, ch, path, "cannot create the folder: " + Reason(ec));
        return false;
    }
    const fs::path target = FileSystemPath(path);
    // A link is replaced, never followed; a folder is left for the write to refuse.
    const auto status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_directory(status) && !fs::remove(target, ec)) {
        ReportSaveFailure(s, ch, path, "cannot replace the file: " + Reason(ec));
        return false;
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    file.close();
    if (!file) {
        ReportSaveFailure(s, ch, path, std::strerror(errno));
        return false;
    }
    s.out(ch).AppendConverseText("*** YAPP saved to: " + path + "\r\n");
    return true;
}
