// The main window's own flags that the logic reads and sets. They live as long
// as the station.
#pragma once

#include <string>

#include "link/received_text.h"

struct WindowFlags {
    bool TcpLinkOn = false;
    bool SerialLinkOn = false;
    std::string SerialMode;  // "KISS" or "NORMAL"
    // The NORMAL mode's text, whose line-end pairs may span two reads; a TNC's
    // blank lines are its own, so none fold.
    ReceivedLineEnds SerialLineEnds{DoubledLineEnds::Keep};
};
