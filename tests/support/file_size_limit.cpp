#include "support/file_size_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

ChildEnd RunWithLimit(std::size_t limit, bool killed, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        const rlimit cap{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(126);
        _exit(body());
    }
    ChildEnd end;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

}  // namespace

ChildEnd RunKilledPastFileSize(std::size_t limit, const std::function<void()>& body) {
    return RunWithLimit(limit, true, [&] {
        body();
        return 0;
    });
}

ChildEnd RunFailingPastFileSize(std::size_t limit, const std::function<int()>& body) {
    return RunWithLimit(limit, false, body);
}
