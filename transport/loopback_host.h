// Whether the modem host the operator set is this machine. A KISS port reached
// over a network takes frames from anyone on that network, who can then speak
// as the radio; only a host that is surely this machine is spared the warning.
#pragma once

#include <string_view>

// "localhost", an IPv4 address 127.x, or IPv6 ::1 in any spelling, plain or
// mapped (::ffff:127.x). Any other name counts as elsewhere, since a name
// server decides where it leads.
bool IsLoopbackHost(std::string_view host);
