// Which heard frames the monitor pane shows and how each line reads: the
// operator may hide supervisory frames, keep only frames to or from this
// station, and put the time of day before each line.
#pragma once

#include <string>

#include "link/heard_frame.h"
#include "platform/clock.h"
#include "setup/operator_settings.h"

// False for a frame without a monitor line and for one the choices hide.
bool ShowsOnMonitor(const OperatorSettings& choices, const HeardFrame& frame,
                    const std::string& myCallsign);
// A frame's monitor line, "HH:MM:SS " before it when time stamps are on. The
// line is taken, not copied: a busy channel stamps every frame.
std::string MonitorText(const OperatorSettings& choices, std::string line,
                        const LocalDateTime& now);
