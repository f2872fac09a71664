// Line ends of the text a remote station sends, as the converse pane and the
// mailbox dialogue take it. CR LF, LF CR, a lone CR and a lone LF each end one
// line and become CR LF; two line ends in a row fold into one, left to right
// (so a blank line needs three). A pair split between two frames is still one
// line end, and the folding goes on across frames, so a text reads the same
// however the remote cut it into frames.
#pragma once

#include <string>
#include <string_view>

class ReceivedLineEnds {
  public:
    // The next piece of the remote's text with its line ends converted.
    std::string Convert(std::string_view text);
    // A new stream: nothing of the last one carries over.
    void Reset() { *this = {}; }

  private:
    char m_partner = 0;       // the second half of a pair whose first half ended a line
    bool m_foldNext = false;  // the next line end, if it follows at once, joins the last one
};

// One text converted on its own, with nothing carried from or to other texts.
std::string ReceivedTextLineEnds(std::string_view text);
