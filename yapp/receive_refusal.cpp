// The checks run in order of cost: the name and the size as announced, the
// operator's limits, and last the disk.
#include "yapp/receive_refusal.h"

#include <cstdint>
#include <filesystem>

#include "platform/file_path.h"
#include "setup/yapp_receive_settings.h"
#include "station/own_files.h"
#include "station/station.h"
#include "yapp/yapp_save.h"

namespace {
namespace fs = std::filesystem;

constexpr std::uintmax_t kKB = 1024;
constexpr std::uintmax_t kMB = 1024 * 1024;

std::string ByteCount(std::uintmax_t n) { return std::to_string(n) + " bytes"; }

// The receive folder is made only once a file is taken: until then the disk
// it will be on is the one of the nearest folder above it.
std::optional<std::uintmax_t> FreeSpaceForReceive(Station& s) {
    fs::path folder = FileSystemPath(YappReceiveFolder(s));
    std::error_code ec;
    while (!fs::is_directory(folder, ec) && folder.has_relative_path())
        folder = folder.parent_path();
    return s.diskSpace().Available(folder);
}
}  // namespace

std::optional<ReceiveRefusal> RefusalOfAnnouncedFile(Station& s, const YappHeader& header) {
    if (IsStationOwnFileName(s, header.fileName))
        return ReceiveRefusal{"File not saved", "the name of one of this station's own files"};
    if (!header.size) return ReceiveRefusal{"File size unknown", "no size announced"};
    const auto size = static_cast<std::uintmax_t>(*header.size);
    const YappReceiveLimits limits = ReadYappReceiveLimits(s.userSettings());
    const std::uintmax_t largest = limits.largestFileKB * kKB;
    if (largest > 0 && size > largest)
        return ReceiveRefusal{"File too large", ByteCount(size) +
                                                    ", larger than the largest file received (" +
                                                    std::to_string(limits.largestFileKB) + " KB)"};
    // Without a measure of the disk the write itself finds a full one.
    const auto available = FreeSpaceForReceive(s);
    const std::uintmax_t kept = limits.freeSpaceKeptMB * kMB;
    if (available && (*available < kept || size > *available - kept))
        return ReceiveRefusal{"Not enough disk space",
                              ByteCount(size) + ", more than the disk has free beyond the " +
                                  std::to_string(limits.freeSpaceKeptMB) + " MB kept"};
    return std::nullopt;
}
