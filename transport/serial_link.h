// The serial carrier: the checks and messages of opening the port with the
// stored port, baud rate, handshake and mode, closing it, and the receive
// event that feeds the KISS buffer or, in the plain-text mode, the converse
// pane. The main window renders the caption and the buttons.
#pragma once

#include <string>
#include <string_view>

class Station;

// "COMn" as the line names it: upper-cased, every "COM" removed, the number at
// its start, rounded; 0 when there is none.
double ComPortNumberOf(std::string_view line);

// cmdConnectSerial pressed while the link is closed, after the window has
// emptied the converse pane; sets MyCallsign and, when the port opens,
// the serial carrier's On. True when the port is open afterwards.
bool SwitchSerialOn(Station& s, std::string_view callsignText);

// Opens COMn with the stored settings, or says why not. True when it is open.
bool ConnectSerial(Station& s, int comPort);

// The port has just opened, with the mode in the record: the carrier is
// selected and its buffers and counts start afresh.
void SerialCarrierStarted(Station& s);

// The device COMn stands for exists and nothing holds it.
bool IsRealComPort(Station& s, int portNumber);

// cmdConnectSerial pressed while the link is on: disconnects an active session
// and leaves the port open, or closes the port. True when the port was closed.
bool SwitchSerialOff(Station& s);

// The serial carrier is selected in the NORMAL mode: what is written there goes
// to the TNC's own command interpreter, not on the air.
bool SerialPlainTextMode(const Station& s);

// The data-received event of the port.
void MSComm1_OnComm(Station& s);
