// The target's name changes hands by one rename, which POSIX makes atomic; the
// content and then the folder entry are synced so that the rename can never
// reach the disk ahead of the bytes it names.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Claim = StreamedFile::Claim;

std::error_code LastError() { return {errno, std::generic_category()}; }

// A name no other writer uses: the process id and a count, tried again past a
// stale file left by an earlier process of the same id.
int OpenTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(count++);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::error_code WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code TakeName(const fs::path& temporary, const fs::path& target, Claim claim) {
    if (claim == Claim::Replace)
        return std::rename(temporary.c_str(), target.c_str()) == 0 ? std::error_code{}
                                                                   : LastError();
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS) return LastError();
    // A file system without that rename: a second link is just as exclusive.
    if (link(temporary.c_str(), target.c_str()) != 0) return LastError();
    unlink(temporary.c_str());
    return {};
}

// Where practical only: some file systems refuse to sync a folder.
void SyncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::error_code WriteThenClaim(const fs::path& target, std::string_view content, Claim claim,
                               std::optional<mode_t> mode) {
    StreamedFile file;
    if (std::error_code error = file.Open(target)) return error;
    if (std::error_code error = file.Append(content)) return error;
    return file.Keep(claim, mode);
}

fs::path FollowLink(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path linked = fs::canonical(path, ec);
    return ec ? path : linked;
}

}  // namespace

std::error_code ReplaceFileAtomically(const fs::path& path, std::string_view content) {
    const fs::path target = FollowLink(path);
    std::optional<mode_t> mode;
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // A file its owner made read-only stays refused, as it was when written in place.
        if (access(target.c_str(), W_OK) != 0) return LastError();
        mode = st.st_mode & 07777;
    }
    return WriteThenClaim(target, content, Claim::Replace, mode);
}

std::error_code CreateFileAtomically(const fs::path& path, std::string_view content) {
    return WriteThenClaim(path, content, Claim::OnlyIfFree, std::nullopt);
}

StreamedFile::StreamedFile(StreamedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

StreamedFile& StreamedFile::operator=(StreamedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
    }
    return *this;
}

std::error_code StreamedFile::Open(const fs::path& target) {
    Discard();
    target_ = target;
    fd_ = OpenTemporary(target, temporary_);
    return fd_ < 0 ? LastError() : std::error_code{};
}

std::error_code StreamedFile::Append(std::string_view piece) {
    if (!IsOpen()) return std::make_error_code(std::errc::bad_file_descriptor);
    const std::error_code error = WriteAll(fd_, piece);
    if (error) Discard();
    return error;
}

std::error_code StreamedFile::Keep(Claim claim, std::optional<mode_t> mode) {
    if (!IsOpen()) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    if (mode && fchmod(fd_, *mode) != 0) error = LastError();
    if (!error && fsync(fd_) != 0) error = LastError();
    if (close(std::exchange(fd_, -1)) != 0 && !error) error = LastError();
    if (!error) error = TakeName(temporary_, target_, claim);
    if (error) {
        unlink(temporary_.c_str());
        return error;
    }
    SyncFolder(target_);
    return {};
}

void StreamedFile::Discard() {
    if (!IsOpen()) return;
    close(std::exchange(fd_, -1));
    unlink(temporary_.c_str());
}
