// Keyboard chat in UI frames: a line the operator enters goes out as one UI
// frame from the station to the chosen destination by the chosen path, and UI
// text other stations send to that destination shows beside it with the
// sender and the time. The monitor shows all of these frames as before.
#pragma once

#include <string>
#include <vector>

#include "link/heard_frame.h"
#include "platform/bytes.h"

class Station;

// The chat's destination and path from the per-user store, "CQ" and none at first.
void LoadUnprotoChat(Station& s);
// Takes the texts as typed and stores them; they are checked when a line goes out.
void SetUnprotoAddress(Station& s, const std::string& destination, const std::string& path);

// The UI frame (command, PID F0) carrying the line ended by CR.
Bytes BuildUnprotoFrame(const std::string& destination, const std::string& source,
                        const std::vector<std::string>& path, const std::string& line);

// Sends the line and shows it as the operator's own, or says in a "*** "
// line why it cannot go out; true when it went out.
bool SendUnprotoLine(Station& s, const std::string& line);

// Shows the text of a UI frame another station sent to the chat's destination;
// a line shown already from the same station within half a minute is a copy.
void ShowHeardUnproto(Station& s, const HeardFrame& frame);
