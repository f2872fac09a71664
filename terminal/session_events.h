// What the link tells the operator's aids about connected sessions: a session
// began (the operator called, or a station called the terminal or the
// mailbox), its text in either direction, and its end. A session's log and
// the notice of a call hang off these.
#pragma once

#include <filesystem>
#include <string>

#include "terminal/session_log.h"

class Station;

void SessionStarted(Station& s, int ch, SessionOrigin origin);
void SessionTextPassed(Station& s, int ch, SessionDirection direction, const std::string& text);
void SessionEnded(Station& s, int ch);
// The folder the session logs go to, one folder per channel beyond the first.
std::filesystem::path SessionLogsFolder(const Station& s);
