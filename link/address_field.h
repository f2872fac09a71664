// The address field of a connection as this station sends it: destination,
// source and the digipeaters it travels through, 7 bytes each. It is built
// from callsign texts when we call, and reversed from a received frame when we
// answer, so that everything above the link layer deals in callsign texts only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"

inline constexpr std::size_t kAddressBytes = 7;
inline constexpr std::size_t kAddressLength = 2 * kAddressBytes;  // destination and source
inline constexpr std::size_t kMaxDigipeaters = 8;
inline constexpr std::size_t kMaxAddressLength = kAddressLength + kMaxDigipeaters * kAddressBytes;

// The C and extension bits as stored do not count: the marking of each frame
// sets them. All zero before the first connection: its callsigns equal no
// real station.
struct AddressField {
    std::array<std::uint8_t, kMaxAddressLength> bytes{};
    std::size_t length = kAddressLength;

    std::size_t size() const { return length; }
    std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
    auto begin() const { return bytes.begin(); }
    auto end() const { return bytes.begin() + static_cast<std::ptrdiff_t>(length); }
    std::size_t DigipeaterCount() const { return (length - kAddressLength) / kAddressBytes; }
};

// At most kMaxDigipeaters callsigns, each as CheckDigipeaterPath allows.
AddressField BuildAddress(const std::string& destination, const std::string& source,
                          const std::vector<std::string>& digipeaters);

// The length of a received frame's address field (up to the address with the
// extension bit), or 0 when it has none within its first ten addresses.
std::size_t ReceivedAddressLength(const Bytes& frame);

// The way back to the sender of a received frame: the two addresses swapped,
// the digipeaters in reverse order with their has-been-repeated bits cleared.
AddressField AnswerAddress(const Bytes& received);

// Why a digipeater path cannot go on the air, with the offending callsign.
struct PathFault {
    enum Kind { None, TooMany, BadCallsign } kind = None;
    std::string callsign;
};
PathFault CheckDigipeaterPath(const std::vector<std::string>& digipeaters);
