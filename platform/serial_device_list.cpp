// Names only: a node's kind is not checked, since a Bluetooth port that is
// bound but not yet connected is still a device the operator may choose.
#include "platform/serial_device_list.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kKernelPrefixes = {"ttyS", "ttyUSB", "ttyACM", "rfcomm"};

struct KernelName {
    std::size_t kind;
    unsigned long number;
    std::string name;
};

// "ttyUSB12" -> kind 1, number 12; a name with anything but digits after the
// prefix (ttyS0.lock, ttyUSBfoo) is no device of these kinds.
bool ReadKernelName(const std::string& name, KernelName& out) {
    for (std::size_t kind = 0; kind < kKernelPrefixes.size(); ++kind) {
        const std::string_view prefix = kKernelPrefixes[kind];
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        out = {kind, std::stoul(digits), name};
        return true;
    }
    return false;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

}  // namespace

std::vector<std::string> ListSerialDevices(const fs::path& dev) {
    std::vector<KernelName> kernel;
    for (const std::string& name : Names(dev))
        if (KernelName k; ReadKernelName(name, k)) kernel.push_back(std::move(k));
    std::ranges::sort(kernel, [](const KernelName& a, const KernelName& b) {
        return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
    });
    std::vector<std::string> devices;
    for (const KernelName& k : kernel) devices.push_back((dev / k.name).string());
    const fs::path byId = dev / "serial" / "by-id";
    std::vector<std::string> stable = Names(byId);
    std::ranges::sort(stable);
    for (const std::string& name : stable) devices.push_back((byId / name).string());
    return devices;
}
