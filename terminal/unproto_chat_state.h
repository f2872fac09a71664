// The unproto chat's address as the operator typed it, and the lines lately
// shown, by which a second copy of a line (heard direct and again from a
// digipeater) is known.
#pragma once

#include <deque>
#include <string>

struct HeardChatLine {
    std::string source;
    std::string text;
    float at = 0;  // time of day it was shown
};

struct UnprotoChatState {
    std::string destination = "CQ";
    std::string path;  // digipeaters parted by commas or spaces; empty: direct
    std::deque<HeardChatLine> recent;  // oldest first
};
