// Line ends of the text a remote station sends, as the converse pane and the
// mailbox dialogue take it. CR LF, LF CR, a lone CR and a lone LF each end one
// line and become CR LF. Within one frame two line ends in a row fold into one,
// left to right (so a blank line needs three). Across frames only a pair cut in
// two joins: a line end that opens a frame is a line end of its own, so a frame
// holding nothing but Enter is the blank line the remote sent.
#pragma once

#include <string>
#include <string_view>

// Whether two line ends in a row within one piece fold into one.
enum class DoubledLineEnds { Fold, Keep };

class ReceivedLineEnds {
  public:
    explicit ReceivedLineEnds(DoubledLineEnds doubled = DoubledLineEnds::Fold)
        : m_doubled(doubled) {}
    // The next piece of the remote's text with its line ends converted.
    std::string Convert(std::string_view text);
    // A new stream: nothing of the last one carries over.
    void Reset() { m_partner = 0; }

  private:
    DoubledLineEnds m_doubled;
    char m_partner = 0;  // the second half of a pair whose first half ended a line
};

// One text converted on its own, with nothing carried from or to other texts.
std::string ReceivedTextLineEnds(std::string_view text);
