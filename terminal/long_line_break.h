// Received text shown in the converse pane never runs on past kLongestLine
// characters without a line end: a station that sends one endless line would
// otherwise make the pane's last line, and every redraw of it, grow without
// end. A line end is inserted where the line reaches the limit; no character
// is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

class LongLineBreak {
  public:
    static constexpr std::size_t kLongestLine = 4096;

    // The text with CR LF inserted wherever its line would pass the limit,
    // counting on from the characters of the line shown before it.
    std::string Break(std::string_view text, TextEncoding encoding);
    // The pane's line ended by other text than the remote's.
    void LineEnded() { m_lineLength = 0; }

  private:
    std::size_t m_lineLength = 0;
};
