// The main window's own flags that the logic reads and sets, and the carrier
// selector. They live as long as the station.
#pragma once

#include <string>

struct WindowFlags {
    bool bProcessing = false;  // a KISS buffer pass is running
    bool TcpLinkOn = false;
    bool SerialLinkOn = false;
    std::string SerialMode;           // "KISS" or "NORMAL"
    bool SerialTextEndsInCr = false;  // the last NORMAL-mode read ended in CR
    std::string ActiveTransport;      // "TCP", "SERIAL" or empty
};
