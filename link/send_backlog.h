// What a link still owes its remote station, in bytes of information: the
// bytes waiting to be sent (the text queue and what found the window full) and
// the bytes sent but not yet acknowledged. The operator watches these to see a
// slow or silent remote fall behind.
#pragma once

#include <cstddef>

struct Link;

struct SendBacklog {
    std::size_t queued = 0;
    std::size_t unacknowledged = 0;

    bool operator==(const SendBacklog&) const = default;
};

SendBacklog SendBacklogOf(const Link& link);
