// Monitor throughput: the same monitored frames, written as fast as the client
// reads them, timed until the client has shown the last one. A terminal shows
// that by answering a call made right after the last frame, since it handles
// frames in order; a watched program such as kissutil by printing the last
// frame's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ThroughputOptions {
    std::uint16_t port = 8100;
    int frames = 100000;
    std::string station = "N0CALL";  // the terminal's callsign, for the call
    std::vector<std::string> watch;  // a program to start and read instead
};

// Prints "<frames> frames in <s> s: <rate> frames/s"; 0 when the last frame showed.
int RunThroughput(const ThroughputOptions& options);
