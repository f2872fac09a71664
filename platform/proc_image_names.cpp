// A process's image name on Linux is not one field: the kernel's command name
// is cut to 15 characters and, for a script, names the script, while the first
// word of the command line keeps the full name (under Wine a Windows path).
// Both are listed so either spelling is found, as the program's text like the
// paths they are compared with.
#include "platform/proc_image_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/file_path.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsProcessFolder(const fs::directory_entry& e) {
    const std::string name = e.path().filename().string();
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A process that has ended but not been reaped yet is no longer running.
bool IsZombie(const fs::path& folder) {
    const std::string stat = ReadFile(folder / "stat");
    const auto end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'Z';
}

void AddImageNames(const fs::path& folder, std::vector<std::string>& names) {
    if (IsZombie(folder)) return;
    std::string comm = ReadFile(folder / "comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (!comm.empty()) names.push_back(PathText(comm));
    const std::string cmdline = ReadFile(folder / "cmdline");
    const std::string first = cmdline.substr(0, cmdline.find('\0'));
    const std::string program = first.substr(first.find_last_of("/\\") + 1);
    if (!program.empty() && program != comm) names.push_back(PathText(program));
}

}  // namespace

std::optional<std::vector<std::string>> ProcImageNames(const fs::path& proc) {
    std::error_code ec;
    fs::directory_iterator it(proc, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        if (IsProcessFolder(*it)) AddImageNames(it->path(), names);
    }
    return names;
}
