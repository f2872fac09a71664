#include "terminal/monitor_filter.h"

#include "link/callsign_text.h"
#include "terminal/time_text.h"

bool ShowsOnMonitor(const OperatorSettings& choices, const HeardFrame& frame,
                    const std::string& myCallsign) {
    if (frame.monitorLine.empty()) return false;
    if (choices.hideSupervisory && frame.kind == FrameClass::S) return false;
    if (!choices.onlyThisStation) return true;
    // Any SSID of the station's call is the station: its mailbox answers on one.
    const std::string mine = BaseCallsign(myCallsign);
    return !mine.empty() &&
           (BaseCallsign(frame.source) == mine || BaseCallsign(frame.destination) == mine);
}

std::string MonitorText(const OperatorSettings& choices, std::string line,
                        const LocalDateTime& now) {
    if (choices.monitorTimeStamps) line.insert(0, TimeOfDayText(now) + ' ');
    return line;
}
