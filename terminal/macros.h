// The operator's macros: a function key sends its text on the channel shown,
// each line ended by CR as a typed line is, with $CALL (the remote), $MYCALL,
// $DATE, $TIME and $CHANNEL filled in; a station that calls the operator may
// be greeted the same way.
#pragma once

#include <string>
#include <string_view>

class Station;

struct MacroVariables {
    std::string call;
    std::string myCall;
    std::string date;  // YYYY-MM-DD
    std::string time;  // HH:MM:SS
    std::string channel;
};

// The text with every variable replaced; a "$" that starts no variable stays.
std::string ExpandMacro(std::string_view text, const MacroVariables& variables);
// The lines of a stored text (parted by LF, CR LF or CR) as the remote reads
// them: each ended by CR; a final line end adds no empty line.
std::string MacroWireText(std::string_view text);
// Function key 0 (F1) to 11 (F12) pressed while the channel's pane is shown.
void SendMacro(Station& s, int ch, int key);
// A station's call to the operator was accepted on the channel.
void GreetCaller(Station& s, int ch);
