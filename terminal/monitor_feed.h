// Where every frame heard on the channel goes: into the heard list, and onto
// the monitor pane as the operator's monitor choices have it at that moment.
#pragma once

#include "link/heard_frame.h"

class Station;

void MonitorHeardFrame(Station& s, HeardFrame&& frame);
