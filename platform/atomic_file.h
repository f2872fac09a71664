// Files written whole or not at all. The content goes to a temporary file in
// the target's folder ("<name>.tmp-<pid>-<n>"), is flushed to the disk, and
// only then takes the target's name, so a crash or power loss leaves the old
// file or the new one, never a truncated one. On any failure the temporary
// file is removed, the target is left as it was, and the error says why.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// Creates or replaces the file. A link at the path is followed: the file it
// names is replaced and the link stays. A replaced file keeps its permissions.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// Creates the file only while nothing is at the path; otherwise fails with
// file_exists and changes nothing, so two writers can never take one name.
std::error_code CreateFileAtomically(const std::filesystem::path& path, std::string_view content);

// The same, for content that comes a piece at a time and is never held whole:
// each piece goes straight to the temporary file. Until Keep() succeeds the
// target is untouched, and a file discarded, failed or destroyed unkept
// leaves no temporary file behind.
class StreamedFile {
  public:
    enum class Claim { Replace, OnlyIfFree };

    StreamedFile() = default;
    StreamedFile(StreamedFile&& other) noexcept;
    StreamedFile& operator=(StreamedFile&& other) noexcept;
    ~StreamedFile() { Discard(); }

    // Creates the temporary file for the target, exclusively; a file open
    // before is discarded first.
    std::error_code Open(const std::filesystem::path& target);
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Target() const { return target_; }
    // A failed write discards the file.
    std::error_code Append(std::string_view piece);
    // Syncs the content and gives it the target's name, a link there replaced
    // rather than followed; mode: the permissions it takes, else the default.
    // Closed afterwards, whether kept or not.
    std::error_code Keep(Claim claim = Claim::Replace, std::optional<mode_t> mode = std::nullopt);
    void Discard();

  private:
    int fd_ = -1;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};
