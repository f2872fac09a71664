// Whether a serial device exists and is free: the Linux form of opening
// "\\.\COMn" with no sharing. A device counts as held when any process, this
// one included, has it open, as far as the system shows: its descriptors where
// they may be read, any process's controlling terminal, a lock file of the
// UUCP convention naming a living process; and when it is locked or opened
// exclusively.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the probe looks for other users of a device.
struct SerialProbePlaces {
    std::filesystem::path processes = "/proc";
    std::vector<std::filesystem::path> lockFolders = {"/run/lock", "/var/lock"};
};

bool ProbeSerialDevice(const std::string& device, const SerialProbePlaces& places = {});
