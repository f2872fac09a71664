// The settings files: where each one lives, and reading and writing its value.
// Every operation opens and closes its file within the call. Names match
// without regard to letter case: an existing file of any case is the one read
// and rewritten, so no twin in another case is ever created. Every write
// replaces the whole file at once: a crash leaves the old content or the new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "setup/settings_files.h"

enum class ReadForm {
    Line,   // the first line up to its line end, unchanged
    Field,  // the first line as one field: quoted text, or text up to a comma
};

enum class BoolForm {
    Plain,      // True / False
    Delimited,  // #TRUE# / #FALSE#
};

struct SettingValue {
    std::string value;
    bool found = false;
};

std::filesystem::path SettingsPath(const std::filesystem::path& programFolder,
                                   std::string_view name, Placement placement);
std::filesystem::path SettingsPath(const std::filesystem::path& programFolder, SettingsFile file);

bool SettingsFileExists(const std::filesystem::path& path);
// The file's length in bytes; 0 when it is missing.
std::uintmax_t SettingsFileSize(const std::filesystem::path& path);

// A missing or unreadable file reads as not found; an empty file as found and "".
SettingValue ReadSettingValue(const std::filesystem::path& path, ReadForm form);

// Replaces the file with the text and CR LF.
std::error_code WriteSettingValue(const std::filesystem::path& path, std::string_view text);

// Adds the text and CR LF at the end, creating the file when missing.
std::error_code AppendSettingValue(const std::filesystem::path& path, std::string_view text);

std::error_code WriteSettingBool(const std::filesystem::path& path, bool value, BoolForm form);

// True or False in any letter case, with or without number signs around it;
// nothing for a missing file or another word.
std::optional<bool> ReadSettingBool(const std::filesystem::path& path);

// Every line, blanks trimmed, empty lines skipped, in file order.
std::vector<std::string> LoadCallsignList(const std::filesystem::path& path);

// Replaces the file with the entries, one per line, in order.
std::error_code RewriteCallsignList(const std::filesystem::path& path,
                                    const std::vector<std::string>& callsigns);
