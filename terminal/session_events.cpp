// Settings are read as a session begins: a log switched on mid-session starts
// with the next session. The free space kept is the one every writer of
// received data keeps.
#include "terminal/session_events.h"

#include "setup/operator_settings.h"
#include "setup/yapp_receive_settings.h"
#include "station/station.h"

namespace {
void ReportLogFailure(Station& s, int ch) {
    const std::string report = s.sessionLog(ch).TakeFailureReport();
    if (!report.empty()) s.out(ch).AppendConverseText("\r\n" + report + "\r\n");
}

// Channels beyond the first keep their logs apart, so that two sessions'
// lines never mix in one file.
std::filesystem::path LogFolder(const Station& s, int ch) {
    const std::filesystem::path logs = SessionLogsFolder(s);
    return ch == 0 ? logs : logs / ("Channel " + std::to_string(ch + 1));
}
}  // namespace

std::filesystem::path SessionLogsFolder(const Station& s) { return s.ProgramFolder() / "Logs"; }

void SessionStarted(Station& s, int ch, SessionOrigin origin) {
    // A remote that calls again starts afresh on a link whose session never ended.
    SessionEnded(s, ch);
    const OperatorSettings choices = ReadOperatorSettings(s.userSettings());
    if (origin != SessionOrigin::Operator)
        s.attention().StationCalled({.showWindow = choices.callWindow, .sound = choices.callSound});
    if (!choices.sessionLogs) return;
    const LogReserve reserve{&s.diskSpace(),
                             ReadYappReceiveLimits(s.userSettings()).freeSpaceKeptMB};
    s.sessionLog(ch).Begin(LogFolder(s, ch), s.link(ch).RemoteCallsign, origin, s.clock().Now(),
                           reserve);
    ReportLogFailure(s, ch);
}

void SessionTextPassed(Station& s, int ch, SessionDirection direction, const std::string& text) {
    if (!s.sessionLog(ch).IsOpen()) return;
    s.sessionLog(ch).Text(direction, text, s.clock().Now());
    ReportLogFailure(s, ch);
}

void SessionEnded(Station& s, int ch) {
    if (!s.sessionLog(ch).IsOpen()) return;
    s.sessionLog(ch).End(s.clock().Now());
    ReportLogFailure(s, ch);
}
