// A serial device that comes and goes under the open carrier: when it vanishes
// the terminal says so once, closes the port and reports every session lost;
// with the reopen setting on, the carrier stays on, looks for the device every
// second and opens it again, with the settings of its opening, when it returns.
#pragma once

class Station;

// Runs with the service tick.
void WatchSerialDevice(Station& s);

// How often a vanished device is looked for.
inline constexpr float kSerialLookSeconds = 1.0f;
