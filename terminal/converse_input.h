// What the operator's typed lines do: Enter in the converse pane takes the text
// after the pane's last CR LF and routes it to the local mailbox view, to the
// remote station of a session, to the local commands, or in the plain-text
// serial mode straight to the TNC. The window hands over the pane's last line.
#pragma once

#include <optional>
#include <string>

class Station;

// Enter pressed; lastLine is the pane's text after its last CR LF.
void ConverseEnter(Station& s, int ch, const std::string& lastLine);
// One local command while no session is active: B or D, or a line for SendConverseLine.
void HandleLocalCommand(Station& s, int ch, const std::string& cmd);
// The input line with an older (or newer) typed line after its prompt in place
// of what is typed there; nothing when the history has no such line.
std::optional<std::string> RecallTypedLine(Station& s, const std::string& lastLine, bool older);
// Sends the line in a session, or reads it as "C <callsign>" outside one.
void SendConverseLine(Station& s, int ch, const std::string& line);
