// The choices are the station's copy, loaded again as the setup window changes
// them, so a change shows from the next line on.
#include "terminal/monitor_feed.h"

#include <utility>

#include "station/station.h"
#include "terminal/heard_list_store.h"
#include "terminal/monitor_filter.h"

void MonitorHeardFrame(Station& s, HeardFrame&& frame) {
    const LocalDateTime now = s.clock().Now();
    s.heard.list.Record(frame, now);
    SaveHeardListWhenDue(s);
    if (frame.monitorLine.empty()) return;
    const OperatorSettings& choices = s.operatorSettings;
    if (ShowsOnMonitor(choices, frame, s.links.MyCallsign))
        s.out().AppendMonitorLine(MonitorText(choices, std::move(frame.monitorLine), now));
}
