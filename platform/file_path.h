// Paths as the program's text (Windows-1252 bytes) and as the file system's
// names (UTF-8 on Linux). Every path the logic shows or builds from settings is
// text; it becomes a file system path only here, so both ways agree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path FileSystemPath(std::string_view text);
// Characters Windows-1252 cannot hold become "?".
std::string PathText(const std::filesystem::path& path);

// The folder text with "/" added unless it ends with "/" or "\".
std::string WithTrailingSeparator(std::string folder);

// The folder a location names: the location itself when it is an existing
// folder, otherwise the part before its last "/" or "\" (a folder and a file
// name joined), or the location unchanged when it has no separator.
std::string FolderOfLocation(const std::string& location);
