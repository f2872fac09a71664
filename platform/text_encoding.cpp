// UTF-8 checked against the Unicode standard's table of well-formed byte
// sequences; Windows-1252 lines rewritten in UTF-8 through the code page's table.
#include "platform/text_encoding.h"

#include <algorithm>
#include <utility>

#include "platform/windows1252.h"

namespace {
// A lead byte: the length of its character and the range its second byte must
// fall in (later bytes are 80..BF). Length 0: no character starts with it.
struct Lead {
    std::size_t length;
    unsigned char low, high;
};

Lead LeadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes from `at` begin a well-formed character (its whole length at
// most), and that character's length.
std::pair<std::size_t, std::size_t> WellFormedStart(std::string_view bytes, std::size_t at) {
    const Lead lead = LeadOf(static_cast<unsigned char>(bytes[at]));
    if (lead.length == 0) return {0, 0};
    std::size_t n = 1;
    for (; n < lead.length && at + n < bytes.size(); ++n) {
        const auto b = static_cast<unsigned char>(bytes[at + n]);
        const unsigned char low = n == 1 ? lead.low : 0x80;
        const unsigned char high = n == 1 ? lead.high : 0xBF;
        if (b < low || b > high) break;
    }
    return {n, lead.length};
}

// The length of a character begun but not finished at the end of a line that
// is UTF-8 up to it; 0 when the line ends whole or is not UTF-8.
std::size_t UnfinishedTail(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto [wellFormed, length] = WellFormedStart(line, i);
        if (wellFormed == length && length != 0) {
            i += length;
            continue;
        }
        return wellFormed != 0 && i + wellFormed == line.size() ? line.size() - i : 0;
    }
    return 0;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto [wellFormed, length] = WellFormedStart(bytes, i);
        if (length == 0 || wellFormed != length) return false;
        i += length;
    }
    return true;
}

std::string ReceivedTextAsUtf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size() - 1) + 1;
        const std::string_view line = bytes.substr(0, end);
        if (IsUtf8(line)) {
            text += line;
        } else {
            for (unsigned char b : line) windows1252::AppendAsUtf8(text, b);
        }
        bytes.remove_prefix(end);
    }
    return text;
}

std::string Utf8Joiner::Join(std::string_view piece) {
    std::string text = std::exchange(m_pending, {});
    text += piece;
    // No line end at all makes the last line start at 0.
    const std::size_t lineStart = text.find_last_of("\r\n") + 1;
    const std::size_t tail = UnfinishedTail(std::string_view(text).substr(lineStart));
    m_pending = text.substr(text.size() - tail);
    text.resize(text.size() - tail);
    return text;
}

std::string Utf8Joiner::Flush() { return std::exchange(m_pending, {}); }
