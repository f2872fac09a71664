// In UTF-8 a character is its lead byte and the continuation bytes after it,
// so a line end never falls inside one.
#include "terminal/long_line_break.h"

namespace {
bool StartsCharacter(char c, TextEncoding encoding) {
    return encoding != TextEncoding::Utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}
}  // namespace

std::string LongLineBreak::Break(std::string_view text, TextEncoding encoding) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            m_lineLength = 0;
        } else if (StartsCharacter(c, encoding)) {
            if (m_lineLength == kLongestLine) {
                out += "\r\n";
                m_lineLength = 0;
            }
            ++m_lineLength;
        }
        out += c;
    }
    return out;
}
