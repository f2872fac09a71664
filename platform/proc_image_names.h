// The process list on Linux, read from /proc: for every process its command
// name and the file name of the program it was started as, as the program's text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> ProcImageNames(const std::filesystem::path& proc = "/proc");
