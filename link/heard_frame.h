// One frame heard on the channel as the monitor and the heard list see it: who
// sent it to whom, by which digipeaters, its kind, and the monitor line it
// shows (empty for a frame the monitor leaves out).
#pragma once

#include <string>
#include <vector>

#include "link/ax25_codec.h"

struct HeardFrame {
    std::string source;
    std::string destination;
    std::vector<Digipeater> path;
    FrameClass kind = FrameClass::U;
    std::string monitorLine;
};

// "DIGI1*,DIGI2": the path as monitors write it, a star after each digipeater
// that has repeated the frame; empty for a frame heard direct.
std::string PathText(const std::vector<Digipeater>& path);
