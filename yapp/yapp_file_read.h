// The file to send: the reasons a send cannot start, and its blocks read one
// at a time as they go out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"

class Station;

// The length field of the transfer and its header are signed 32-bit.
inline constexpr std::uint64_t kYappMaxFileSize = 0x7FFFFFFF;

struct YappFile {
    std::string name;  // bare name, as the file system gives it
    std::string path;  // as given
    std::int32_t size = 0;
};

// The file at path (text) when it can be sent, or nothing after a converse
// line saying why not: missing, not a file, empty, too large, or not readable.
std::optional<YappFile> OpenYappFile(Station& s, int ch, const std::string& path);

// count bytes from pos of the file at path, or nothing after a converse line
// saying why they cannot be read (the file shrank, or went away).
std::optional<Bytes> ReadYappFilePiece(Station& s, int ch, const std::string& path,
                                       std::int32_t pos, std::int32_t count);
