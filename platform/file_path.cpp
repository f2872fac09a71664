// Windows-1252 <-> UTF-8 for file names.
#include "platform/file_path.h"

#include <cstdint>

#include "platform/windows1252.h"

namespace {
// The next code point of UTF-8 text; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(s[i++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra > s.size()) return lead;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) c = (c << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
    return c;
}
}  // namespace

std::filesystem::path FileSystemPath(std::string_view text) {
    std::string utf8;
    for (char ch : text) windows1252::AppendAsUtf8(utf8, static_cast<std::uint8_t>(ch));
    return std::filesystem::path(utf8);
}

std::string PathText(const std::filesystem::path& path) {
    const std::string utf8 = path.string();
    std::string text;
    for (std::size_t i = 0; i < utf8.size();)
        text += windows1252::FromUnicode(NextCodePoint(utf8, i));
    return text;
}

std::string WithTrailingSeparator(std::string folder) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}

std::string FolderOfLocation(const std::string& location) {
    std::error_code ec;
    if (std::filesystem::is_directory(FileSystemPath(location), ec)) return location;
    const auto separator = location.find_last_of("/\\");
    return separator == std::string::npos ? location : location.substr(0, separator);
}
