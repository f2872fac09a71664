// The serial carrier's own record: whether the operator switched it on, the
// TNC's mode as the settings file gives it, the line ends of the text a
// TNC outside KISS mode sends, and the device as it was opened, for opening it
// again after it vanished.
#pragma once

#include <string>

#include "link/received_text.h"
#include "platform/serial_port.h"

struct SerialLinkState {
    bool On = false;
    std::string Mode;  // "KISS" or "NORMAL"
    // The NORMAL mode's text, whose line-end pairs may span two reads; a TNC's
    // blank lines are its own, so none fold.
    ReceivedLineEnds LineEnds{DoubledLineEnds::Keep};
    SerialSettings Device;  // of the last opening
    std::string Opened;     // "COM7 @ 9600"
    // The device vanished and the carrier, still on, waits for it to return.
    bool AwaitingDevice = false;
    float LastLook = 0;  // time of day the device was last looked for
};
