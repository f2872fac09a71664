// The busy evening, compressed: the terminal under test hears monitored
// traffic at a steady rate while the remote station converses with it, sends
// it a file by YAPP half way, and the probe types into its window every few
// seconds. Resident memory, the window's answer and the tick's lateness are
// written as CSV rows; the summary says whether memory stayed put.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SoakOptions {
    std::uint16_t port = 8100;
    int frames = 200000;
    int lines = 2000;
    int rate = 1000;  // monitored frames per second
    std::string station = "N0CALL";
    std::string remote = "Q1AB";
    int pid = 0;  // the terminal under test
    std::string csv;
    std::string yappFile;
    std::filesystem::path folder;  // the remote station's program folder
    double probeEverySeconds = 5;
};

// 0 when the run completed and memory at the end was within 10 % of its value
// after the first 10 000 frames.
int RunSoak(const SoakOptions& options);
