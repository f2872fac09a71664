// What our calls found a remote station not to take: kept per station, so
// that the next call goes straight to what works.
#pragma once

struct PeerDialect {
    // DM, FRMR or silence to our SABME: the call goes out as SABM.
    bool refusesSabme = false;
    // FRMR, DM, silence or a link reset in answer to our XID: none is sent.
    bool refusesXid = false;
    bool operator==(const PeerDialect&) const = default;
};
