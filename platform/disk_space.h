// How much room a folder's file system has left, so a receive can be refused
// before it fills the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

class DiskSpace {
  public:
    virtual ~DiskSpace() = default;
    // Bytes an unprivileged writer may still use there; nothing when it cannot be told.
    virtual std::optional<std::uintmax_t> Available(const std::filesystem::path& folder) = 0;
};

// The machine's own file systems.
class SystemDiskSpace final : public DiskSpace {
  public:
    std::optional<std::uintmax_t> Available(const std::filesystem::path& folder) override;
};
