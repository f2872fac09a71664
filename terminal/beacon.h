// The beacon: a UI frame to CQ that announces the station, how to connect to
// it and where to leave mail, sent at the operator's interval. It owns its
// switch, its period and its frame; the window's timer steps it after each
// service tick.
#pragma once

#include <string>

class Station;

// Handles a press of cmdBeaconToggle with the text of TxtBeaconInterval and
// returns the button's new caption. An interval that is not a whole number of
// minutes from 1 to 546 is refused with a message and the beacon stays off.
std::string ToggleBeacon(Station& s, const std::string& intervalText);

// Restarts the period now when the beacon is on (a carrier has just opened).
void ResetBeaconTimer(Station& s);

// The four lines of the beacon, each ended by CR, for MyCallsign.
std::string BeaconText(const std::string& myCallsign);

// Sends the beacon when it is on and its period is over, and starts the next period.
void BeaconTick(Station& s);

// Builds the UI frame to CQ carrying the text (CR turned into CR LF) and hands
// it to the KISS send path; nothing is sent while MyCallsign is empty.
void SendBeaconFrame(Station& s, const std::string& text);
