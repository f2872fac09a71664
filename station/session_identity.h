// Which session a channel holds. A modal dialog lets the message loop run, so
// while it is open a session may end and another station connect on the same
// channel; an action chosen in the dialog goes ahead only when the channel
// still holds the session it was opened for.
#pragma once

#include <cstdint>

class Station;

struct SessionIdentity {
    int channel = 0;
    std::uint64_t generation = 0;
};

SessionIdentity CurrentSession(const Station& s, int ch);
bool IsCurrentSession(const Station& s, const SessionIdentity& session);
// A session began or the link came to rest: whatever was chosen for the one
// before is no longer its.
void NextSession(Station& s, int ch);
