// Settings are read as a session begins: a log switched on mid-session starts
// with the next session.
#include "terminal/session_events.h"

#include "setup/operator_settings.h"
#include "station/station.h"

namespace {
const char* kLogsFolder = "Logs";

void ReportLogFailure(Station& s) {
    const std::string report = s.sessionLog().TakeFailureReport();
    if (!report.empty()) s.out().AppendConverseText("\r\n" + report + "\r\n");
}
}  // namespace

void SessionStarted(Station& s, SessionOrigin origin) {
    const OperatorSettings choices = ReadOperatorSettings(s.userSettings());
    if (origin != SessionOrigin::Operator) s.attention().StationCalled(choices.callSound);
    if (!choices.sessionLogs) return;
    s.sessionLog().Begin(s.ProgramFolder() / kLogsFolder, s.conn().RemoteCallsign, origin,
                         s.clock().Now());
    ReportLogFailure(s);
}

void SessionTextPassed(Station& s, SessionDirection direction, const std::string& text) {
    if (!s.sessionLog().IsOpen()) return;
    s.sessionLog().Text(direction, text, s.clock().Now());
    ReportLogFailure(s);
}

void SessionEnded(Station& s) {
    if (!s.sessionLog().IsOpen()) return;
    s.sessionLog().End(s.clock().Now());
    ReportLogFailure(s);
}
