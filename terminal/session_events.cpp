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

// Channels beyond the first keep their logs apart, so that two sessions'
// lines never mix in one file.
std::filesystem::path LogFolder(const Station& s) {
    const std::filesystem::path logs = s.ProgramFolder() / kLogsFolder;
    const int channel = s.channels.InHand;
    return channel == 0 ? logs : logs / ("Channel " + std::to_string(channel + 1));
}
}  // namespace

void SessionStarted(Station& s, SessionOrigin origin) {
    // A remote that calls again starts afresh on a link whose session never ended.
    SessionEnded(s);
    const OperatorSettings choices = ReadOperatorSettings(s.userSettings());
    if (origin != SessionOrigin::Operator)
        s.attention().StationCalled({.showWindow = choices.callWindow, .sound = choices.callSound});
    if (!choices.sessionLogs) return;
    s.sessionLog().Begin(LogFolder(s), s.conn().RemoteCallsign, origin, s.clock().Now());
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
