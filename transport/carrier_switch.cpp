#include "transport/carrier_switch.h"

#include "link/connection.h"
#include "station/station.h"

bool CarrierMayClose(Station& s) {
    Link& shown = s.link(s.channels.Shown);
    if (shown.SessionActive) {
        DisconnectTerminal(s.links, shown);
        return false;
    }
    return !CarrierHeldByAnotherChannel(s.links, shown);
}

void CarrierClosed(Station& s) {
    s.links.transport = Transport::None;
    // The attempts' SABM retries would otherwise go out on the next carrier.
    for (int ch = 0; ch < s.links.Count; ++ch) CancelConnectAttempt(s.links, s.link(ch));
}
