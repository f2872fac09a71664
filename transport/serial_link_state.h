// The serial carrier's own record: whether the operator switched it on, the
// TNC's mode as the settings file gives it, and the line ends of the text a
// TNC outside KISS mode sends.
#pragma once

#include <string>

#include "link/received_text.h"

struct SerialLinkState {
    bool On = false;
    std::string Mode;  // "KISS" or "NORMAL"
    // The NORMAL mode's text, whose line-end pairs may span two reads; a TNC's
    // blank lines are its own, so none fold.
    ReceivedLineEnds LineEnds{DoubledLineEnds::Keep};
};
