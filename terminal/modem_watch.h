// The modem check: what the status line says of the open carrier (frames
// received and sent, how long since a frame was heard, our own frames heard
// back) and the two notices the operator gets once each: the modem has been
// silent for the operator's minutes, and the modem echoes our transmissions.
#pragma once

#include <string>

#include "link/carrier_traffic.h"

class Station;

// What the station has told the operator of the carrier now open.
struct ModemWatchState {
    float carrierOpenedAt = -1;  // the opening these notices are about
    bool silenceTold = false;    // told again only after a frame is heard
    bool echoTold = false;
};

// "RX 12  TX 5  heard 42 s ago", then "  echoed 3" once our frames came back;
// "heard nothing" before the first frame.
std::string CarrierTrafficText(const CarrierTraffic& traffic, float now);
// Run with the service tick while a carrier is open.
void WatchModem(Station& s);
