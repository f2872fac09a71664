// Reduces a header's file name to a bare name that stays in the receive folder.
#include "yapp/received_file_name.h"

#include <cctype>
#include <string_view>

#include "platform/text.h"

namespace {
// Refused by the file systems a receive folder may sit on (FAT and NTFS
// volumes mounted on Linux included).
bool Refused(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

std::string SafeReceivedFileName(std::string_view headerName) {
    std::string_view name = TrimSpaces(headerName);
    const auto separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.remove_prefix(2);
    // No hidden file, and no "." or "..", from a remote station.
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.remove_prefix(1);
    std::string bare(TrimSpaces(name));
    for (char& c : bare)
        if (Refused(static_cast<unsigned char>(c))) c = '_';
    if (bare.empty()) return kYappDefaultFileName;
    return bare;
}
