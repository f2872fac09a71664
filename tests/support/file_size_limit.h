// A piece of a test run in a child process whose writes may not take any file
// past a limit, the way a full disk stops a writer partway through. Either the
// kernel kills the child at the write that would pass it (SIGXFSZ), which is a
// crash at the worst moment and at the same byte every run, or that write
// fails with EFBIG and the child goes on.
#pragma once

#include <cstddef>
#include <functional>

struct ChildEnd {
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
};

// The child exits with 0 if the body returns.
ChildEnd RunKilledPastFileSize(std::size_t limit, const std::function<void()>& body);

// The child exits with what the body returns.
ChildEnd RunFailingPastFileSize(std::size_t limit, const std::function<int()>& body);
