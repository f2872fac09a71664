#include "platform/disk_space.h"

#include <system_error>

std::optional<std::uintmax_t> SystemDiskSpace::Available(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::space_info info = std::filesystem::space(folder, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    return info.available;
}
