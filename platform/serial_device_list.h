// The serial devices present, as the operator picks one for a COM name: the
// built-in ports, USB adapters, modems and Bluetooth serial ports by their
// kernel names, then USB adapters by the stable names udev gives them, which
// stay the same whatever order the adapters were plugged in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Full paths below `dev`; kernel names grouped by kind in number order, the
// stable names sorted after them. A missing folder lists nothing.
std::vector<std::string> ListSerialDevices(const std::filesystem::path& dev = "/dev");
