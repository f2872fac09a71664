// The choices are read for each frame, so a change in the setup window shows
// from the next line on.
#include "terminal/monitor_feed.h"

#include "setup/operator_settings.h"
#include "station/station.h"
#include "terminal/heard_list_store.h"
#include "terminal/monitor_filter.h"

void MonitorHeardFrame(Station& s, const HeardFrame& frame) {
    const LocalDateTime now = s.clock().Now();
    s.heard.list.Record(frame, now);
    SaveHeardListWhenDue(s);
    if (frame.monitorLine.empty()) return;
    const OperatorSettings choices = ReadOperatorSettings(s.userSettings());
    if (ShowsOnMonitor(choices, frame, s.MyCallsign))
        s.out().AppendMonitorLine(MonitorText(choices, frame, now));
}
