#include "transport/carrier_switch.h"

#include "link/connection.h"
#include "station/station.h"

bool CarrierMayClose(Station& s) {
    if (s.conn().SessionActive) {
        DisconnectTerminal(s);
        return false;
    }
    return !CarrierHeldByAnotherChannel(s);
}

void CarrierClosed(Station& s) {
    s.ActiveTransport = Transport::None;
    // The attempts' SABM retries would otherwise go out on the next carrier.
    ForEachChannel(s.channels, [&s] { CancelConnectAttempt(s); });
}
