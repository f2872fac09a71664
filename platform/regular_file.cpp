// The file is opened without blocking and checked on the open descriptor, so
// nothing swapped in between a check and the open can stall the caller.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
class RegularFile {
  public:
    explicit RegularFile(const std::filesystem::path& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            close(fd_);
            fd_ = -1;
            errno = EINVAL;
        }
    }
    ~RegularFile() {
        if (fd_ >= 0) close(fd_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Up to count bytes from offset; -1 on a read error.
    ssize_t ReadAt(char* into, std::size_t count, std::uint64_t offset) const {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(done);
    }

  private:
    int fd_;
};
}  // namespace

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    std::string content;
    char buffer[8192];
    for (std::uint64_t at = 0;;) {
        const ssize_t n = file.ReadAt(buffer, sizeof buffer, at);
        if (n < 0) return std::nullopt;
        content.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buffer) return content;
        at += static_cast<std::uint64_t>(n);
    }
}

std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& path,
                                               std::size_t count) {
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    std::string head(count, '\0');
    const ssize_t n = file.ReadAt(head.data(), count, 0);
    if (n < 0) return std::nullopt;
    head.resize(static_cast<std::size_t>(n));
    return head;
}

std::optional<Bytes> ReadRegularFilePiece(const std::filesystem::path& path, std::uint64_t offset,
                                          std::size_t count) {
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    Bytes piece(count);
    const ssize_t n = file.ReadAt(reinterpret_cast<char*>(piece.data()), count, offset);
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < count) {
        errno = ENODATA;
        return std::nullopt;
    }
    return piece;
}
