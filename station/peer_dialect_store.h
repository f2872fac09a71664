// What our calls found each station not to take, kept per user in the
// "PeerDialects" section under the station's callsign: the steps it refused,
// "SABME" and "XID", separated by a space.
#pragma once

#include <string>

#include "link/peer_dialect.h"
#include "platform/user_settings.h"

PeerDialect LoadPeerDialect(UserSettings& settings, const std::string& callsign);
void SavePeerDialect(UserSettings& settings, const std::string& callsign,
                     const PeerDialect& dialect);
