// Where the terminal finds the sound modem's KISS TCP port, and whether it
// tries again by itself when that connection drops. Kept per user; the
// defaults are the modem on this machine at port 8100, no reconnecting.
#pragma once

#include <cstdint>
#include <string>

#include "platform/user_settings.h"

struct ModemSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8100;
    bool reconnect = false;
};

// A blank host, or a port that is not a number from 1 to 65535, reads as its default.
ModemSettings ReadModemSettings(UserSettings& settings);
void SaveModemSettings(UserSettings& settings, const ModemSettings& modem);
