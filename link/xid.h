// XID parameter negotiation (the AX.25 2.2 standard §4.3.3.7): the information
// field of an XID command or response, built from and parsed into the
// parameters it can carry. Each parameter is absent when not sent, which the
// standard reads as "keep the current value".
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/ax25_codec.h"

enum class Duplex { Half, Full };

// A command offers every choice its sender takes, a response names the one chosen.
struct XidOptionalFunctions {
    bool rej = false;
    bool srej = false;
    bool multiSrej = false;
    bool modulo8 = false;
    bool modulo128 = false;
    bool operator==(const XidOptionalFunctions&) const = default;
};

struct XidParameters {
    std::optional<Duplex> duplex;                   // Classes of Procedures
    std::optional<XidOptionalFunctions> functions;  // HDLC Optional Functions
    std::optional<int> iFieldLengthRx;              // bytes; sent in bits
    std::optional<int> windowSizeRx;                // 1 to 127
    std::optional<int> ackTimerMs;
    std::optional<int> retries;
    bool operator==(const XidParameters&) const = default;
};

Bytes BuildXidInformation(const XidParameters& parameters);
Bytes BuildXidFrame(const AddressField& address, Marking marking, bool pollFinal,
                    const XidParameters& parameters);

// False on a field that is not one parameter group or whose lengths overrun
// it. Unknown parameters are skipped; a value out of its range reads as absent.
// An empty field is valid and sends nothing.
bool ParseXidInformation(std::span<const std::uint8_t> info, XidParameters& parsed);
