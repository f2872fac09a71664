// Chooses between the executable's folder and the per-user station folder.
// Writability alone cannot tell an installed program (root may write
// /usr/bin), so the folder the package installs into is compared as well.
#include "platform/qt/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace fs = std::filesystem;

namespace {

bool Writable(const fs::path& folder) {
    const QFileInfo info(QString::fromStdString(folder.string()));
    return info.isDir() && info.isWritable();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) || a.lexically_normal() == b.lexically_normal();
}

fs::path StationFolder(const fs::path& userDataFolder) {
    const fs::path folder = userDataFolder / "QD4KZB Terminal" / "station";
    std::error_code ec;
    // A folder that cannot be made shows later, when a settings file is written.
    fs::create_directories(folder, ec);
    return folder;
}

}  // namespace

fs::path ChooseProgramFolder(const ProgramFolderPlaces& places) {
    const fs::path& own = places.executableFolder;
    const bool installed = SameFolder(own, places.installedFolder);
    if (!installed && Writable(own)) return own;
    return StationFolder(places.userDataFolder);
}

fs::path ChooseProgramFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ChooseProgramFolder({QCoreApplication::applicationDirPath().toStdString(),
                                QD4KZB_INSTALLED_BINDIR, data.toStdString()});
}
