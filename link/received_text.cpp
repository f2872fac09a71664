// Received-text line ends. Of a run of line ends within a piece only every
// other one is shown, which is the left-to-right folding of doubled line ends
// done without looking ahead, so nothing is held back from the pane between
// frames.
#include "link/received_text.h"

std::string ReceivedLineEnds::Convert(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool foldNext = false;  // the next line end, if it follows at once, joins the last one
    for (const char c : text) {
        if (m_partner != 0 && c == m_partner) {
            m_partner = 0;
            continue;
        }
        m_partner = 0;
        if (c != '\r' && c != '\n') {
            foldNext = false;
            out += c;
            continue;
        }
        m_partner = c == '\r' ? '\n' : '\r';
        if (!foldNext) out += "\r\n";
        foldNext = m_doubled == DoubledLineEnds::Fold && !foldNext;
    }
    return out;
}

std::string ReceivedTextLineEnds(std::string_view text) { return ReceivedLineEnds().Convert(text); }
