// Byte arrays and the program's text: one byte per character in Windows-1252.
// Text in the logic is a std::string holding those bytes; conversion to and from
// Unicode happens only at the Qt boundary (platform/qt/text_codec.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::string ToText(const Bytes& bytes, std::size_t from) {
    return from >= bytes.size() ? std::string() : std::string(bytes.begin() + from, bytes.end());
}

inline constexpr std::string_view CRLF = "\r\n";
