// Sections, keys and reader defaults of the per-user settings store, spelled
// once for every window that reads or writes them.
#pragma once

#include <string_view>

namespace user_keys {
inline constexpr std::string_view kTerminalColors = "TerminalColors";
inline constexpr std::string_view kFontSize = "FontSize";
inline constexpr std::string_view kBackColor = "BackColor";
inline constexpr std::string_view kTextColor = "TextColor";
inline constexpr std::string_view kReceiveColor = "ReceiveColor";
inline constexpr std::string_view kTransmitColor = "TransmitColor";

inline constexpr std::string_view kPersonalMailbox = "PersonalMailbox";
inline constexpr std::string_view kEnabled = "Enabled";
// How long a mailbox caller may idle and what the mailbox keeps.
inline constexpr std::string_view kMailboxIdleMinutes = "IdleMinutes";
inline constexpr std::string_view kMailboxLargestMessage = "LargestMessageKB";
inline constexpr std::string_view kMailboxMostMessages = "MostMessages";
inline constexpr std::string_view kMailboxLargestFolder = "LargestFolderMB";

inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kMyCallsign = "MyCallsign";

// The device each COM name stands for on this platform, keyed "COM1", "COM2", ...
inline constexpr std::string_view kSerialDevices = "SerialDevices";
// Whether the serial device is opened again when it returns after vanishing; "Yes" or "No".
inline constexpr std::string_view kSerial = "Serial";
inline constexpr std::string_view kSerialReopen = "ReopenDevice";

// Link parameters: AX.25 version, window, information fields, T1, N2, T1's adaptation, the
// channel's bit rate, T3, the send queue's limit and the incoming channels one caller may hold.
inline constexpr std::string_view kLink = "Link";
inline constexpr std::string_view kLinkVersion = "Version";
inline constexpr std::string_view kLinkWindow = "Window";
inline constexpr std::string_view kLinkTextField = "TextField";
inline constexpr std::string_view kLinkYappField = "YappField";
inline constexpr std::string_view kLinkT1 = "T1";
inline constexpr std::string_view kLinkN2 = "N2";
inline constexpr std::string_view kLinkAdaptiveT1 = "AdaptiveT1";
inline constexpr std::string_view kLinkChannelBitRate = "ChannelBitRate";
inline constexpr std::string_view kLinkT3 = "T3";
inline constexpr std::string_view kLinkSendQueue = "SendQueueKB";
inline constexpr std::string_view kLinkCallerChannels = "CallerChannels";
inline constexpr std::string_view kLinkSilentModemMinutes = "SilentModemMinutes";

// What a YAPP receive may take: the largest file (KB) and the free space kept (MB).
inline constexpr std::string_view kYapp = "Yapp";
inline constexpr std::string_view kYappLargestFile = "LargestFileKB";
inline constexpr std::string_view kYappFreeSpaceKept = "FreeSpaceKeptMB";

// Monitor options, session logs and the notice of a call; "Yes" or "No".
inline constexpr std::string_view kOperator = "Operator";
inline constexpr std::string_view kMonitorTimeStamps = "MonitorTimeStamps";
inline constexpr std::string_view kHideSupervisory = "HideSupervisory";
inline constexpr std::string_view kOnlyThisStation = "OnlyThisStation";
inline constexpr std::string_view kSessionLogs = "SessionLogs";
inline constexpr std::string_view kCallWindow = "CallWindow";
inline constexpr std::string_view kCallSound = "CallSound";

// The stations heard, one line each, kept across restarts.
inline constexpr std::string_view kHeardList = "HeardList";
inline constexpr std::string_view kStations = "Stations";

// The steps of a 2.2 call each station refused ("SABME", "XID"), keyed by its callsign.
inline constexpr std::string_view kPeerDialects = "PeerDialects";

// The address book's entries, one line each (terminal/address_book.h).
inline constexpr std::string_view kAddressBook = "AddressBook";
inline constexpr std::string_view kEntries = "Entries";

// Where the sound modem's KISS TCP port is, and whether a dropped connection is tried again.
inline constexpr std::string_view kModem = "Modem";
inline constexpr std::string_view kModemHost = "Host";
inline constexpr std::string_view kModemPort = "Port";
inline constexpr std::string_view kModemReconnect = "Reconnect";

// The encoding of the converse pane's session text.
inline constexpr std::string_view kConverse = "Converse";
inline constexpr std::string_view kConverseEncoding = "Encoding";
inline constexpr std::string_view kConverseChannels = "Channels";
// The main window's compose box shown, "Yes" or "No".
inline constexpr std::string_view kConverseComposeBox = "ComposeBox";

// The F-key texts, keyed "F1" to "F12", and the greeting of a station that calls
// the operator: "GreetCallers" "Yes" or "No", the text under "Greeting".
inline constexpr std::string_view kMacros = "Macros";
inline constexpr std::string_view kGreetCallers = "GreetCallers";
inline constexpr std::string_view kGreeting = "Greeting";

// The main window as the operator arranged it: "PaneSplit" holds the converse and monitor
// panes' shares of their height in thousandths, top first ("600,400"); empty for the default.
inline constexpr std::string_view kWindow = "Window";
inline constexpr std::string_view kPaneSplit = "PaneSplit";
// The unproto chat: its destination and path as typed, and whether its pane shows ("Yes", "No").
inline constexpr std::string_view kUnproto = "Unproto";
inline constexpr std::string_view kUnprotoDestination = "Destination";
inline constexpr std::string_view kUnprotoPath = "Path";
inline constexpr std::string_view kUnprotoShown = "Shown";
}  // namespace user_keys

namespace user_defaults {
inline constexpr std::string_view kFontSize = "12";
inline constexpr std::string_view kBackColor = "16777215";     // white
inline constexpr std::string_view kTextColor = "0";            // black
inline constexpr std::string_view kReceiveColor = "16711680";  // 0xFF0000, blue
inline constexpr std::string_view kTransmitColor = "32768";    // 0x008000, dark green
inline constexpr std::string_view kMailboxEnabled = "No";
inline constexpr std::string_view kGreetCallers = "No";
inline constexpr std::string_view kGreeting = "Hello $CALL, this is $MYCALL.";
inline constexpr std::string_view kUnprotoDestination = "CQ";
}  // namespace user_defaults
