// A call made from the address book, followed on its channel: the entry's own
// link settings go with the call, its script runs once the first connection
// is up, and the entry keeps when it was called and how that went. A service
// above the link: the station's router hands it what the link reports.
#pragma once

#include <string>
#include <string_view>

#include "terminal/connect_script.h"

class Station;
struct AddressEntry;

struct AddressBookCall {
    std::string entry;       // the entry called on the channel; empty without one
    bool connected = false;  // the first connection is up
    bool scriptDue = false;  // the script starts at the next tick, after the link's own report
    ConnectScriptRunner script;
};

// The address book window's Enter: the entry is called on the channel as
// "C name" typed at the prompt would call it.
void CallAddressEntry(Station& s, int ch, const std::string& name);
// What a connect command's text stands for: the entry's callsign and path
// when the text names an entry (a name goes before a callsign), else the text.
std::string AddressBookTarget(const Station& s, std::string_view text);
// Before the link calls out: the named entry's settings (none for a text that
// names no entry) go with the call on the channel.
void PrepareAddressCall(Station& s, int ch, std::string_view text);
// The call on its way, or refused before a frame went out.
void AddressCallStarted(Station& s, int ch);

void AddressCallConnected(Station& s, int ch);
void AddressCallReceived(Station& s, int ch, const std::string& text);
// The link ended or was reset: a running script stops there.
void AddressCallEnded(Station& s, int ch);
void AddressCallTick(Station& s, int ch);
// The operator's B or Manual Disconnect: a running script stops, a call not
// yet answered counts as cancelled. True when a script was running.
bool CancelAddressCall(Station& s, int ch, std::string_view reason);
// A typed B while a script runs stops the script rather than going to the remote.
bool TypedLineCancelsScript(Station& s, int ch, std::string_view line);
