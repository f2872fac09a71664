// How long frames take on the air. A KISS modem reports no carrier, so the
// rate is the operator's setting, or what the spacing of the remote's frames
// or the quickest round trip has shown, and until then the slowest channel in
// common use.
#pragma once

#include <cstddef>

struct Link;

// Seconds per octet on the air: the set bit rate, else as measured or bounded; 0 while unknown.
float ChannelOctetSeconds(const Link& c);
// The air time of `octets` (bit stuffing included), at 1200 baud while the rate is unknown.
float AirSeconds(const Link& c, std::size_t octets);
