// posix_spawnp with the output pipe's read end non-blocking, so reading it
// never stalls the single thread that also serves the KISS port.
#include "kiss_source/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

// The spawned child gets this process's environment, taken from environ.
extern char** environ;

// Builds a null-terminated argv whose pointers point into the caller's strings. The child's stdin
// becomes the read end of a new pipe. With captureOutput, its stdout becomes the write end of a
// second pipe. In the child, the ends the parent keeps are closed.
ChildProgram::ChildProgram(const std::vector<std::string>& argv, bool captureOutput) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's input stays open until it ends: kissutil ends at its end.
    int inputFds[2];
    if (pipe(inputFds) < 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_adddup2(&actions, inputFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, inputFds[1]);
    int pipeFds[2] = {-1, -1};
    if (captureOutput) {
        if (pipe(pipeFds) < 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's pipe ends, so only the child holds the output write end and
    // reads reach end-of-file once it ends. The parent keeps input_ open until the destructor.
    close(inputFds[0]);
    input_ = inputFds[1];
    if (captureOutput) {
        close(pipeFds[1]);
        output_ = pipeFds[0];
        fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
    }
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProgram::~ChildProgram() {
    if (!Ended()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
    close(input_);
}

// Reads in 64 KiB chunks until read returns 0 at end-of-file or -1, which on the non-blocking pipe
// means nothing more waits. One call therefore drains all that is buffered now.
std::string ChildProgram::ReadOutput() {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(output_, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
}

bool ChildProgram::Ended() {
    // WNOHANG only polls. Once the child is reaped, ended_ stays true and waitpid is not called
    // for that pid again.
    if (!ended_ && waitpid(pid_, nullptr, WNOHANG) == pid_) ended_ = true;
    return ended_;
}
