// Reads the VmRSS line of /proc/<pid>/status.
#include "kiss_source/process_figures.h"

#include <fstream>
#include <sstream>
#include <string>

long ResidentKiB(int pid) {
    // Parses the number after "VmRSS:"; an unreadable file or no such line gives 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}
