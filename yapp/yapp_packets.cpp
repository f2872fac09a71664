// Builders of the YAPP packets this station writes.
#include "yapp/yapp_packets.h"

#include <utility>

#include "platform/text.h"

std::optional<Bytes> BuildYappHeader(const std::string& fileName, std::int32_t size) {
    const std::string_view name = TrimSpaces(fileName);
    const std::string sizeText = std::to_string(size);
    const std::size_t n = name.size() + sizeText.size() + 2;
    if (n > yapp::kMaxHeaderLength) return std::nullopt;
    Bytes header{yapp::HD, static_cast<std::uint8_t>(n)};
    header.insert(header.end(), name.begin(), name.end());
    header.push_back(0);
    header.insert(header.end(), sizeText.begin(), sizeText.end());
    header.push_back(0);
    return header;
}

YappDataBlock BuildYappDataBlock(const Bytes& data, bool final) {
    const auto count = static_cast<std::int32_t>(data.size());
    // A count of 256 wraps to the length byte 00.
    Bytes block{yapp::DT, static_cast<std::uint8_t>(count & 0xFF)};
    block.insert(block.end(), data.begin(), data.end());
    if (final) {
        block.push_back(yapp::EF);
        block.push_back(0x01);
    }
    return {std::move(block), count, final};
}

Bytes BuildYappCancel(const std::string& reason) {
    Bytes cancel{yapp::CN, static_cast<std::uint8_t>(reason.size())};
    cancel.insert(cancel.end(), reason.begin(), reason.end());
    return cancel;
}
