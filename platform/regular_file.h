// Reading files that other people can put in place: only a regular file is
// read. A FIFO or a device at the path is refused without waiting on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/bytes.h"

// True when a regular file (or a link to one) is at the path.
bool IsRegularFile(const std::filesystem::path& path);

// The whole file; nothing when it is not a regular file or cannot be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);

// Up to count bytes from the start: fewer when the file is shorter.
std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& path,
                                               std::size_t count);

// Exactly count bytes from offset; nothing when it is not a regular file, or
// cannot be read, or holds fewer bytes there. errno tells why.
std::optional<Bytes> ReadRegularFilePiece(const std::filesystem::path& path, std::uint64_t offset,
                                          std::size_t count);
