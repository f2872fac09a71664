#include "transport/loopback_host.h"

#include <algorithm>
#include <string>

#include "platform/text.h"

namespace {

bool IsIpv4Loopback(std::string_view host) {
    const auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    return host.starts_with("127.") && std::ranges::all_of(host, numeric);
}

bool OnlyZeroGroups(std::string_view groups) {
    return groups.find_first_not_of("0:") == std::string_view::npos;
}

// Zero groups, then the group 1 (::1), or ffff and an IPv4 loopback address.
bool IsIpv6Loopback(std::string_view host) {
    const auto lastColon = host.rfind(':');
    const std::string_view front = host.substr(0, lastColon);
    const std::string_view last = host.substr(lastColon + 1);
    if (OnlyZeroGroups(front) && last.find_first_not_of('0') != std::string_view::npos)
        return last.substr(last.find_first_not_of('0')) == "1";
    return front.ends_with(":ffff") && OnlyZeroGroups(front.substr(0, front.size() - 5)) &&
           IsIpv4Loopback(last);
}

}  // namespace

bool IsLoopbackHost(std::string_view text) {
    std::string host(TrimBlanks(text));
    std::ranges::transform(host, host.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    });
    if (host.ends_with('.')) host.pop_back();
    if (host == "localhost") return true;
    if (host.find(':') != std::string::npos) return IsIpv6Loopback(host);
    return IsIpv4Loopback(host);
}
