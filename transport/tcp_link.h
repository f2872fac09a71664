// The TCP carrier to the sound modem: switching it on and off with
// CmdConnectTCP, and the events of an attempt and of the connection. The
// modem's host and port are read at each attempt; a failed attempt is reported
// and switches the carrier off, and with reconnect on a dropped connection is
// tried again until it is back or switched off. The main window wires the
// socket's events here and renders the buttons.
#pragma once

#include <string_view>

#include "transport/tcp_link_reports.h"

class Station;

// CmdConnectTCP pressed while the link is off, after the window has emptied the
// converse pane; sets MyCallsign and starts an attempt. True when one started:
// the TCP carrier's On then tells whether it is still under way, as it may fail at once.
bool SwitchTcpOn(Station& s, std::string_view callsignText);

// CmdConnectTCP pressed while the link is on: disconnects an active session
// and keeps the link, or closes it. True when the link was closed.
bool SwitchTcpOff(Station& s);

// Closes the socket, if open, without its closed event; gives up an attempt or
// a reconnecting under way.
void CloseTcpSocket(Station& s);

void OnTcpConnected(Station& s);
// `description` is the platform's words for the failure. True when the link
// went off; while reconnecting it stays on and tries again.
bool OnTcpAttemptFailed(Station& s, TcpFailure failure, std::string_view description);
// The far end closed the connection. True when the link went off; with
// reconnect on it stays on and tries again.
bool OnTcpClosed(Station& s);
void OnTcpRetryDue(Station& s);
