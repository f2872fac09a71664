// Reading the file to send. Nothing of it is held in memory beyond the block
// on its way, so its size is bounded only by what the transfer can announce.
#include "yapp/yapp_file_read.h"

#include <cerrno>
#include <cstring>

#include "platform/file_path.h"
#include "platform/regular_file.h"
#include "station/station.h"

namespace {
namespace fs = std::filesystem;

void ReportUnreadable(Station& s, int ch, const std::string& path, const std::string& reason) {
    s.out(ch).AppendConverseText("*** YAPP ERROR: Cannot read " + path + ": " + reason + "\r\n");
}
}  // namespace

std::optional<YappFile> OpenYappFile(Station& s, int ch, const std::string& path) {
    const fs::path file = FileSystemPath(path);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        s.out(ch).AppendConverseText("*** File not found: " + path + "\r\n");
        return std::nullopt;
    }
    if (!IsRegularFile(file)) {
        ReportUnreadable(s, ch, path, "not a file");
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        ReportUnreadable(s, ch, path, ec.message());
        return std::nullopt;
    }
    if (size == 0) {
        s.out(ch).AppendConverseText("*** Cannot send an empty YAPP file\r\n");
        return std::nullopt;
    }
    if (size > kYappMaxFileSize) {
        s.out(ch).AppendConverseText(
            "*** YAPP ERROR: File too large for YAPP (2 GiB or more): " + path + "\r\n");
        return std::nullopt;
    }
    if (!ReadRegularFilePiece(file, 0, 0)) {
        ReportUnreadable(s, ch, path, std::strerror(errno));
        return std::nullopt;
    }
    return YappFile{PathText(file.filename()), path, static_cast<std::int32_t>(size)};
}

std::optional<Bytes> ReadYappFilePiece(Station& s, int ch, const std::string& path,
                                       std::int32_t pos, std::int32_t count) {
    auto piece = ReadRegularFilePiece(FileSystemPath(path), static_cast<std::uint64_t>(pos),
                                      static_cast<std::size_t>(count));
    if (!piece)
        ReportUnreadable(s, ch, path,
                         errno == ENODATA ? "the file has become shorter" : std::strerror(errno));
    return piece;
}
