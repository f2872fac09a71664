// Received-text line ends. Of a run of line ends within a piece only every
// other one is shown, which is the left-to-right folding of doubled line ends
// done without looking ahead, so nothing is held back from the pane between
// frames.
#include "link/received_text.h"

#include <cstring>

namespace {
// Where the next CR or LF is at or after `from`, or the text's size.
std::size_t NextLineEnd(std::string_view text, std::size_t from) {
    const char* const start = text.data() + from;
    const std::size_t rest = text.size() - from;
    const void* cr = std::memchr(start, '\r', rest);
    const void* lf = std::memchr(start, '\n', cr ? static_cast<const char*>(cr) - start : rest);
    const void* first = lf ? lf : cr;
    return first ? static_cast<std::size_t>(static_cast<const char*>(first) - text.data())
                 : text.size();
}
}  // namespace

std::string ReceivedLineEnds::Convert(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool foldNext = false;  // the next line end, if it follows at once, joins the last one
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (m_partner != 0 && c == m_partner) {
            m_partner = 0;
            ++at;
            continue;
        }
        m_partner = 0;
        if (c != '\r' && c != '\n') {
            // The text up to the next line end goes over as it is, in one piece.
            const std::size_t end = NextLineEnd(text, at);
            out.append(text, at, end - at);
            at = end;
            foldNext = false;
            continue;
        }
        m_partner = c == '\r' ? '\n' : '\r';
        if (!foldNext) out += "\r\n";
        foldNext = m_doubled == DoubledLineEnds::Fold && !foldNext;
        ++at;
    }
    return out;
}

std::string ReceivedTextLineEnds(std::string_view text) { return ReceivedLineEnds().Convert(text); }
