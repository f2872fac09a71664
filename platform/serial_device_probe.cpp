// Linux keeps no sharing mode on a tty: opening a device another program uses
// succeeds. So the probe looks for users of the device in /proc and in lock
// files, and then opens it and takes an exclusive lock, closing it again at
// once. Another user's descriptors cannot be read; its controlling terminal and
// its lock files can.
#include "platform/serial_device_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Unix 98 pseudo-terminal slaves: majors 136 to 143, the minor is the pty number.
bool IsPtySlave(dev_t device) { return major(device) >= 136 && major(device) <= 143; }

int PtyIndexOfMaster(const fs::path& fdinfo) {
    std::ifstream in(fdinfo);
    constexpr std::string_view kKey = "tty-index:";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(kKey)) return std::atoi(line.c_str() + kKey.size());
    return -1;
}

struct ProcessUse {
    bool holdsDevice = false;
    bool holdsPtyMaster = false;
};

ProcessUse UseOf(const fs::path& process, dev_t device) {
    ProcessUse use;
    std::error_code ec;
    fs::directory_iterator it(process / "fd", ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (stat(it->path().c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
        if (st.st_rdev == device) use.holdsDevice = true;
        // Interop: socat and Dire Wolf keep the slave of their own pty open
        // beside its master; that is the far end of the line, not a user of it.
        else if (IsPtySlave(device) && st.st_rdev == makedev(5, 2) &&
                 PtyIndexOfMaster(process / "fdinfo" / it->path().filename()) ==
                     static_cast<int>(minor(device)))
            use.holdsPtyMaster = true;
    }
    return use;
}

// Field 7 of /proc/<pid>/stat, readable for every process: the controlling
// terminal, minor in bits 31-20 and 7-0, major in bits 15-8; 0 for none.
bool IsControllingTerminal(const fs::path& process, dev_t device) {
    std::ifstream in(process / "stat");
    std::string line;
    std::getline(in, line);
    // The command name before the fields may hold blanks and parentheses.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return false;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string state;
    long long parent = 0, group = 0, session = 0, tty = 0;
    if (!(fields >> state >> parent >> group >> session >> tty) || tty == 0) return false;
    const auto code = static_cast<unsigned long long>(tty);
    return major(device) == ((code >> 8) & 0xFFF) &&
           minor(device) == ((code & 0xFF) | ((code >> 12) & 0xFFF00));
}

bool HeldByAnyProcess(const fs::path& processes, dev_t device) {
    std::error_code ec;
    fs::directory_iterator it(processes, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const ProcessUse use = UseOf(it->path(), device);
        if (use.holdsPtyMaster) continue;
        if (use.holdsDevice || IsControllingTerminal(it->path(), device)) return true;
    }
    return false;
}

// A lock file holds the owner's process number in text (or, from old programs,
// as a binary int); only a process that still lives holds the device.
bool LockedByLivingProcess(const fs::path& lockFile) {
    std::ifstream in(lockFile, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long pid = std::strtol(content.c_str(), nullptr, 10);
    if (pid <= 0 && content.size() == sizeof(int)) {
        int binary = 0;
        content.copy(reinterpret_cast<char*>(&binary), sizeof binary);
        pid = binary;
    }
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// "LCK.." and the device's name: its last part, or its path below /dev with
// every "/" turned into "_", as programs differ.
bool HeldByLockFile(const std::vector<fs::path>& lockFolders, const std::string& device) {
    std::error_code ec;
    const fs::path real = fs::canonical(device, ec);
    if (ec) return false;
    std::string belowDev = real.lexically_relative("/dev").string();
    std::replace(belowDev.begin(), belowDev.end(), '/', '_');
    for (const fs::path& folder : lockFolders)
        for (const std::string& name : {real.filename().string(), belowDev})
            if (LockedByLivingProcess(folder / ("LCK.." + name))) return true;
    return false;
}

}  // namespace

bool ProbeSerialDevice(const std::string& device, const SerialProbePlaces& places) {
    struct stat st {};
    if (stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    if (HeldByAnyProcess(places.processes, st.st_rdev)) return false;
    if (HeldByLockFile(places.lockFolders, device)) return false;
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}
