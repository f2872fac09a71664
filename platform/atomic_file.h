// Files written whole or not at all. The content goes to a temporary file in
// the target's folder ("<name>.tmp-<pid>-<n>"), is flushed to the disk, and
// only then takes the target's name, so a crash or power loss leaves the old
// file or the new one, never a truncated one. On any failure the temporary
// file is removed, the target is left as it was, and the error says why.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Creates or replaces the file. A link at the path is followed: the file it
// names is replaced and the link stays. A replaced file keeps its permissions.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// Creates the file only while nothing is at the path; otherwise fails with
// file_exists and changes nothing, so two writers can never take one name.
std::error_code CreateFileAtomically(const std::filesystem::path& path, std::string_view content);
