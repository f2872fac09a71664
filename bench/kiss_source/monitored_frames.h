// The busy evening's channel traffic between other stations, frame by frame:
// beacons and CQ calls as UI frames (some through a digipeater) and
// conversations as I-frames. Frame n always has the same bytes and carries
// its number in its text, so that a reader can tell when it has shown it.
#pragma once

#include <string>

#include "platform/bytes.h"

// The frame as the KISS port sends it.
Bytes MonitoredFrame(int n);
// Text inside frame n that no other frame carries.
std::string MonitoredMarker(int n);
