// The YAPP wire format: the control byte each packet starts with, the
// acknowledgement values, and the builders of the packets this station sends.
// Receiving parses the same layouts in the receiver's packet loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

namespace yapp {
inline constexpr std::uint8_t HD = 0x01;  // header
inline constexpr std::uint8_t DT = 0x02;  // data
inline constexpr std::uint8_t EF = 0x03;  // end of file
inline constexpr std::uint8_t ET = 0x04;  // end of transmission
inline constexpr std::uint8_t SI = 0x05;  // send init
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t CN = 0x18;  // cancel

// Second byte of an ACK packet.
inline constexpr std::uint8_t kAckRR = 0x01;
inline constexpr std::uint8_t kAckRF = 0x02;
inline constexpr std::uint8_t kAckAF = 0x03;
inline constexpr std::uint8_t kAckAT = 0x04;
inline constexpr std::uint8_t kAckCA = 0x05;

inline constexpr int kMaxBlockData = 256;
inline constexpr std::size_t kMaxHeaderLength = 255;  // the one length byte
}  // namespace yapp

// 01, n, name, 00, size digits, 00, the name without its outer spaces;
// nothing when n would not fit its byte.
std::optional<Bytes> BuildYappHeader(const std::string& name, std::int32_t size);

struct YappDataBlock {
    Bytes bytes;
    std::int32_t dataLen = 0;  // file bytes it carries
    bool final = false;
};

// One logical block of at most 256 data bytes: a plain DT, or for the file's
// last bytes the final form (02, count, data, 03, 01).
YappDataBlock BuildYappDataBlock(const Bytes& data, bool final);

// 18, n, reason: the cancel this station sends when a transfer cannot go on.
Bytes BuildYappCancel(const std::string& reason);
