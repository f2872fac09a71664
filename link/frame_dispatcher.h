// The one entry of every received AX.25 frame: parsed, monitored, filtered to
// the current connection and routed to connection management or information
// transfer.
#pragma once

#include "platform/bytes.h"

class LinkLayer;
struct Link;

void ProcessAx25Frame(LinkLayer& layer, const Bytes& frame);
