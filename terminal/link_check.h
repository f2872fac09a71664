// The link check: "PING <callsign> [V path]" sends the station a TEST command
// with P set, and the TEST response that carries the same field back gives
// the round trip; without one in time the operator reads "no answer". Each
// check reports on the channel it was typed on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

class Station;
struct HeardStation;

struct PendingPing {
    int channel = 0;
    std::string callsign;
    Bytes info;
    float sentAt = 0;
    float waitSeconds = 0;
};

struct LinkCheckState {
    std::vector<PendingPing> pending;
    int sent = 0;  // numbers each check's field, so an answer names its question
};

// The words after "PING", as the C command reads them: a callsign and a path,
// or the name of an address-book entry.
void PingStation(Station& s, int ch, std::string_view text);
// The words of a check of a station in the heard list: back along the
// digipeaters its last frame came through, the last of them first.
std::string PingWordsFor(const HeardStation& station);
// A check chosen in a window (the heard list, the address book), reported on
// the channel shown as a typed PING would be.
void PingChosenStation(Station& s, int ch, std::string_view words);
void TestAnswerHeard(Station& s, const std::string& from, const Bytes& info);
// Run with the service tick: checks out of time are reported unanswered.
void ExpirePings(Station& s);
