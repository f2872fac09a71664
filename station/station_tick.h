// The station's service tick, run every 100 ms by the window's Timer1: a serial
// carrier's waiting KISS bytes are read, then the link layer takes its tick,
// then the mailbox ends the callers that stayed silent too long, link checks
// run out of time and the modem check looks at the carrier.
#pragma once

class Station;

void ServiceTick(Station& s);
