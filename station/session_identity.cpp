/*
 * A session is named by its channel and that channel's generation counter; NextSession bumps the
 * counter, so every identity taken before it stops matching.
 */
#include "station/session_identity.h"

#include "station/station.h"

SessionIdentity CurrentSession(const Station& s, int ch) {
    return {ch, s.channels.Records[ch].SessionGeneration};
}

bool IsCurrentSession(const Station& s, const SessionIdentity& session) {
    return s.channels.Records[session.channel].SessionGeneration == session.generation;
}

void NextSession(Station& s, int ch) { ++s.channels.Records[ch].SessionGeneration; }
