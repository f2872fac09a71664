// Settings files on a case-sensitive file system: every operation first looks
// for an existing file whose name differs only in letter case, so the program
// reads and rewrites one file whatever case its name was given.
#include "setup/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The existing regular file the path names, in whatever case it has on disk.
// Where several names differ only in case, the exact one wins, then the first
// in name order, so the choice never depends on directory order.
std::optional<fs::path> FindExisting(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string want = path.filename().string();
    std::optional<fs::path> found;
    fs::directory_iterator it(dir, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        if (!EqualsIgnoreCase(candidate.filename().string(), want)) continue;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (!found || candidate.filename() < found->filename()) found = candidate;
    }
    return found;
}

fs::path WriteTarget(const fs::path& path) { return FindExisting(path).value_or(path); }

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    const auto existing = FindExisting(path);
    if (!existing) return std::nullopt;
    std::FILE* f = std::fopen(existing->c_str(), "rb");
    if (!f) return std::nullopt;
    std::string content;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return content;
}

std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

std::error_code WriteWhole(const fs::path& path, std::string_view bytes) {
    return ReplaceFileAtomically(WriteTarget(path), bytes);
}

// A line ends at CR LF as written, or at a lone CR or LF left by an editor.
std::string_view FirstLine(std::string_view content) {
    const auto end = std::find_if(content.begin(), content.end(), IsLineEnd);
    return content.substr(0, static_cast<std::size_t>(end - content.begin()));
}

std::string_view FirstField(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return line.substr(0, line.find('"'));
    }
    return line.substr(0, line.find(','));
}

}  // namespace

fs::path SettingsPath(const fs::path& programFolder, std::string_view name, Placement placement) {
    std::string path = programFolder.native();
    // A station made without a folder keeps its files in the working folder.
    if (path.empty()) return fs::path(name);
    if (placement == Placement::InProgramFolder && path.back() != '/') path += '/';
    path += name;
    return path;
}

fs::path SettingsPath(const fs::path& programFolder, SettingsFile file) {
    return SettingsPath(programFolder, file.name, file.placement);
}

bool SettingsFileExists(const fs::path& path) { return FindExisting(path).has_value(); }

std::uintmax_t SettingsFileSize(const fs::path& path) {
    const auto existing = FindExisting(path);
    std::error_code ec;
    const std::uintmax_t size = existing ? fs::file_size(*existing, ec) : 0;
    return ec ? 0 : size;
}

SettingValue ReadSettingValue(const fs::path& path, ReadForm form) {
    const auto content = ReadWholeFile(path);
    if (!content) return {};
    const std::string_view line = FirstLine(*content);
    return {std::string(form == ReadForm::Line ? line : FirstField(line)), true};
}

std::error_code WriteSettingValue(const fs::path& path, std::string_view text) {
    return WriteWhole(path, std::string(text) + std::string(kLineEnd));
}

std::error_code AppendSettingValue(const fs::path& path, std::string_view text) {
    // The file is rewritten whole, so one that cannot be read must not be
    // replaced by the new line alone.
    std::string bytes;
    if (SettingsFileExists(path)) {
        errno = 0;
        const auto content = ReadWholeFile(path);
        if (!content) return LastError();
        bytes = *content;
    }
    // A last line without its line end (edited by hand) must not swallow the new one.
    if (!bytes.empty() && !IsLineEnd(bytes.back())) bytes += kLineEnd;
    bytes += text;
    bytes += kLineEnd;
    return WriteWhole(path, bytes);
}

std::error_code WriteSettingBool(const fs::path& path, bool value, BoolForm form) {
    if (form == BoolForm::Plain) return WriteSettingValue(path, value ? "True" : "False");
    return WriteSettingValue(path, value ? "#TRUE#" : "#FALSE#");
}

std::optional<bool> ReadSettingBool(const fs::path& path) {
    const SettingValue read = ReadSettingValue(path, ReadForm::Line);
    std::string_view word = TrimBlanks(read.value);
    if (word.size() >= 2 && word.front() == '#' && word.back() == '#')
        word = word.substr(1, word.size() - 2);
    if (EqualsIgnoreCase(word, "True")) return true;
    if (EqualsIgnoreCase(word, "False")) return false;
    return std::nullopt;
}

std::vector<std::string> LoadCallsignList(const fs::path& path) {
    std::vector<std::string> callsigns;
    const auto content = ReadWholeFile(path);
    if (!content) return callsigns;
    std::string_view rest = *content;
    while (!rest.empty()) {
        const std::string_view line = FirstLine(rest);
        rest.remove_prefix(line.size());
        // CR LF counts as one line end, so an empty line between them is not invented.
        if (rest.starts_with(kLineEnd))
            rest.remove_prefix(kLineEnd.size());
        else if (!rest.empty())
            rest.remove_prefix(1);
        const std::string_view callsign = TrimBlanks(line);
        if (!callsign.empty()) callsigns.emplace_back(callsign);
    }
    return callsigns;
}

std::error_code RewriteCallsignList(const fs::path& path,
                                    const std::vector<std::string>& callsigns) {
    std::string bytes;
    for (const auto& callsign : callsigns) {
        bytes += callsign;
        bytes += kLineEnd;
    }
    return WriteWhole(path, bytes);
}
