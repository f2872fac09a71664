// Leaving the air, as the window closes or EXIT ends the program: every
// connected channel's remote is told before the carrier closes (a running YAPP
// transfer with CN, then DISC), and the heard list is saved.
#pragma once

class Station;

void LeaveTheAir(Station& s);
