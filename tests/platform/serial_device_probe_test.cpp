// The probe of a serial device against real pseudo-terminals: a free end of a
// socat pair is available, the same end held open by anyone (this program
// included, another user too) or named by a lock file of a living process is
// not, and neither is a missing path or a plain file.
#include "platform/serial_device_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "support/socat_pair.h"
#include "support/temp_folder.h"

namespace {

TEST(ProbeSerialDevice, FreePtyIsAvailableUntilSomeoneHoldsIt) {
    TempFolder dir;
    SocatPair pair(dir.path());
    EXPECT_TRUE(ProbeSerialDevice(pair.a().string()));
    const int held = open(pair.a().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    EXPECT_FALSE(ProbeSerialDevice(pair.a().string()));
    close(held);
    EXPECT_TRUE(ProbeSerialDevice(pair.a().string()));
}

TEST(ProbeSerialDevice, MissingPathOrPlainFileIsNotAPort) {
    TempFolder dir;
    dir.Write("plain", "x");
    EXPECT_FALSE(ProbeSerialDevice((dir.path() / "ttyNone").string()));
    EXPECT_FALSE(ProbeSerialDevice((dir.path() / "plain").string()));
}

pid_t GoneProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(ProbeSerialDevice, LockFileOfALivingProcessHoldsTheDevice) {
    TempFolder dir;
    SocatPair pair(dir.path());
    const std::string belowDev = pair.DeviceA().lexically_relative("/dev").string();
    std::string lockName = "LCK.." + belowDev;
    std::replace(lockName.begin(), lockName.end(), '/', '_');
    const SerialProbePlaces places{.lockFolders = {dir / "lock"}};
    const struct {
        const char* name;
        pid_t owner;
        bool available;
    } rows[] = {{"living owner", getpid(), false}, {"owner gone", GoneProcess(), true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char content[16];
        std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(row.owner));
        dir.Write(std::filesystem::path("lock") / lockName, content);
        EXPECT_EQ(ProbeSerialDevice(pair.a().string(), places), row.available);
    }
}

// Another user's descriptors cannot be read; the device as its controlling
// terminal can. Needs root to act as two other users.
TEST(ProbeSerialDevice, DeviceHeldByAnotherUserIsNotAvailable) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run processes as other users";
    TempFolder dir;
    SocatPair pair(dir.path());
    const std::string device = pair.DeviceA().string();
    ASSERT_EQ(chmod(device.c_str(), 0666), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        setsid();
        if (setgid(65533) != 0 || setuid(65533) != 0) _exit(1);
        const int fd = open(device.c_str(), O_RDWR);
        if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const pid_t prober = fork();
    if (prober == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(ProbeSerialDevice(device) ? 0 : 1);
    }
    int status = 0;
    waitpid(prober, &status, 0);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: reported free";
}

}  // namespace
