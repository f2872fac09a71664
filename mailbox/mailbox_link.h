// Where the link layer meets the personal mailbox service: the connection
// check for an incoming SABM, the connection-open step, the goodbye rule and
// the hand-over of a mailbox caller's text; plus the service's start-up, its
// menu prompt and the end of an idle caller.
#pragma once

#include <string>

class Station;

// Reads the mailbox switch and derives the mailbox callsign from the text of the
// station callsign box; run once when the main window loads.
void LoadMailboxSettings(Station& s, const std::string& stationCallsignText);
// True when a SABM to this destination opens a mailbox connection.
bool MailboxAcceptsConnection(Station& s, const std::string& destination);
// Runs after the UA of an accepted mailbox connection: converse line, status, greeting.
void OpenMailboxConnection(Station& s, int ch);
// The goodbye rule: in a mailbox connection whose goodbye and every reply queued
// before it were sent and acknowledged, sends DISC and returns true.
bool MailboxGoodbyeRule(Station& s, int ch);
// Text received from the caller of a mailbox connection.
void HandleMailboxInput(Station& s, int ch, const std::string& text);
// Queues the menu prompt to the caller of a mailbox connection.
void SendMailboxPrompt(Station& s, int ch);
// Run by the service tick: a caller that has sent no line for the operator's
// idle minutes gets the goodbye, and the DISC once it is acknowledged.
void EndIdleMailboxCaller(Station& s, int ch);
