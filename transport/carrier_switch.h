// What switching either carrier off has in common: the press first ends the
// session of the channel shown, and is refused while another channel holds one; once the
// carrier is closed, no carrier is selected and connect attempts end.
#pragma once

class Station;

// A carrier's button pressed while it is on. True when the carrier may close;
// otherwise the shown channel's session is being disconnected, or the operator was
// told why not.
bool CarrierMayClose(Station& s);

// After the carrier was closed.
void CarrierClosed(Station& s);
