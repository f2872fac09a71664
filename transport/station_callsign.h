// The station callsign as the carrier buttons and the TNC set-up take it from
// the callsign box: stored as MyCallsign in its canonical form, or refused in a
// message box before anything goes on the air.
#pragma once

#include <string_view>

#include "platform/dialogs.h"

class Station;

// Sets MyCallsign from the box's text and returns true, or empties MyCallsign,
// says why in a message box with the given icon and returns false.
bool TakeStationCallsign(Station& s, std::string_view boxText, MessageIcon icon);
