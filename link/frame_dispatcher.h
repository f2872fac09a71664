// The one entry of every received AX.25 frame: parsed, monitored, filtered to
// the current connection and routed to connection management or information
// transfer.
#pragma once

#include "platform/bytes.h"

class LinkLayer;
struct Link;

// A frame on a KISS port other than 0 belongs to another radio of the modem:
// it is monitored, with its port, and nothing on our port answers it.
void ProcessAx25Frame(LinkLayer& layer, const Bytes& frame, int kissPort = 0);
