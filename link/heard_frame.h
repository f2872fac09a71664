// One frame heard on the channel as the monitor, the heard list and the
// unproto chat see it: who sent it to whom, by which digipeaters, its kind,
// the monitor line it shows (empty for a frame the monitor leaves out) and
// the text a UI frame carries.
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
    std::string uiText;  // a UI frame's information on our KISS port; empty for any other
};

// "DIGI1*,DIGI2": the path as monitors write it, a star after each digipeater
// that has repeated the frame; empty for a frame heard direct.
std::string PathText(const std::vector<Digipeater>& path);
