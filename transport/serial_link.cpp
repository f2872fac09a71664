// Every refusal is checked in the order the operator meets it, so that an
// unavailable port is reported before any baud, handshake or mode file is read.
#include "transport/serial_link.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "link/carrier_traffic.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "platform/text.h"
#include "setup/com_port_devices.h"
#include "setup/settings_store.h"
#include "setup/typed_settings.h"
#include "station/station.h"
#include "transport/carrier_switch.h"
#include "transport/serial_handshake.h"
#include "transport/station_callsign.h"

namespace {

std::filesystem::path PathOf(const Station& s, SettingsFile file) {
    return SettingsPath(s.ProgramFolder(), file);
}

std::string ReadTrimmed(const Station& s, SettingsFile file) {
    return std::string(TrimBlanks(ReadSettingValue(PathOf(s, file), ReadForm::Line).value));
}

// A port text that does not fit 16 bits names no port.
bool FitsPortNumber(double number) {
    return number > 0 && number <= std::numeric_limits<std::int16_t>::max();
}

// The stored baud text, or nothing after telling the operator it is missing.
std::optional<std::string> StoredBaud(Station& s) {
    const auto path = PathOf(s, settings_files::kBaudNumber);
    if (!SettingsFileExists(path)) {
        s.dialogs().ShowMessage("BaudNumber.txt not found at:\r\n" + path.string() +
                                    "\r\n\r\nPlease select a baud rate first.",
                                MessageIcon::Error);
        return std::nullopt;
    }
    std::string baud = ReadTrimmed(s, settings_files::kBaudNumber);
    if (baud.empty()) {
        s.dialogs().ShowMessage(
            "No baud rate has been selected.\r\nPlease select a baud rate first.",
            MessageIcon::Warning);
        return std::nullopt;
    }
    return baud;
}

// "RTS/CTS" when the file is missing or of zero length; a blank line stays blank.
std::string StoredHandshake(const Station& s) {
    const auto path = PathOf(s, settings_files::kHandshakeNumber);
    if (SettingsFileSize(path) == 0) return std::string(kHandshakeRtsCts);
    return ToUpperAscii(ReadTrimmed(s, settings_files::kHandshakeNumber));
}

// The pane breaks the line at a lone CR or LF too, so a TNC that ends its lines
// with LF CR, or a pair cut between two reads, would show a blank line after each.
void ShowPlainSerialText(Station& s, std::string_view text) {
    const std::string shown = s.serialLink.LineEnds.Convert(text);
    if (!shown.empty()) s.out(s.channels.Shown).AppendConverseText(shown);
}

void FailConnect(Station& s, const std::string& description) {
    s.dialogs().ShowMessage("Serial connect error: " + description, MessageIcon::Error);
    s.serial().Close();
    s.links.transport = Transport::None;
    s.serialLink.On = false;
}

}  // namespace

double ComPortNumberOf(std::string_view line) {
    std::string text = ToUpperAscii(line);
    for (std::size_t at; (at = text.find("COM")) != std::string::npos;) text.erase(at, 3);
    std::string number;
    // Blanks anywhere are passed over, as when a number is read from text.
    for (char c : text)
        if (!IsBlank(c) && c != '\n') number += c;
    std::size_t i = 0;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    double value = 0;
    for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i)
        value = value * 10 + (number[i] - '0');
    if (i < number.size() && number[i] == '.') {
        double scale = 0.1;
        for (++i; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
            value += (number[i] - '0') * scale;
            scale /= 10;
        }
    }
    // Half-way values go to the even neighbour, as whole-number conversion does.
    return std::nearbyint(negative ? -value : value);
}

bool SwitchSerialOn(Station& s, std::string_view callsignText) {
    if (!TakeStationCallsign(s, callsignText, MessageIcon::None)) return false;
    const auto path = PathOf(s, settings_files::kPortNumber);
    if (!SettingsFileExists(path)) {
        s.dialogs().ShowMessage("PortNumber.txt not found at:\r\n" + path.string(),
                                MessageIcon::Error);
        return false;
    }
    const std::string line = ReadTrimmed(s, settings_files::kPortNumber);
    if (line.empty()) {
        s.dialogs().ShowMessage("No COM port has been selected.", MessageIcon::Warning);
        return false;
    }
    s.out().ShowPortText(line);
    const double number = ComPortNumberOf(line);
    if (!FitsPortNumber(number)) {
        s.dialogs().ShowMessage("Invalid COM port: " + line, MessageIcon::Error);
        return false;
    }
    const bool open = ConnectSerial(s, static_cast<int>(number));
    if (open) s.serialLink.On = true;
    return open;
}

bool ConnectSerial(Station& s, int comPort) {
    if (comPort <= 0) {
        s.dialogs().ShowMessage("Invalid COM port number.", MessageIcon::Error);
        return false;
    }
    const std::string com = "COM" + std::to_string(comPort);
    if (!IsRealComPort(s, comPort)) {
        s.dialogs().ShowMessage(
            com + " is not available.\r\nTNC may be powered off or disconnected.",
            MessageIcon::Error);
        return false;
    }
    const auto baud = StoredBaud(s);
    if (!baud) return false;
    s.serial().Close();
    const std::string handshake = StoredHandshake(s);
    const auto lines = LinesOfHandshake(handshake);
    if (!lines) {
        s.dialogs().ShowMessage("Unknown handshake setting: " + handshake, MessageIcon::Warning);
        return false;
    }
    const SerialSettings settings{ComPortDevice(s.userSettings(), comPort), *baud, lines->flow,
                                  lines->rts, lines->dtr};
    if (const SerialError error = s.serial().Open(settings)) {
        FailConnect(s, error.description);
        return false;
    }
    s.serialLink.Mode = ReadSerialModeSetting(s.ProgramFolder());
    const std::string opened = com + " @ " + *baud;
    s.serialLink.Device = settings;
    s.serialLink.Opened = opened;
    SerialCarrierStarted(s);
    s.out().ShowPortText(opened);
    s.out(s.channels.Shown).ShowStatus("Serial " + opened + " Open");
    s.out(s.channels.Shown).AppendConverseText("*** Serial " + opened + " open\r\n");
    AppendPrompt(s.links, s.link(s.channels.Shown));
    return true;
}

void SerialCarrierStarted(Station& s) {
    s.links.transport = Transport::Serial;
    s.serialLink.AwaitingDevice = false;
    s.serialLink.LineEnds.Reset();
    if (s.serialLink.Mode == kSerialModeKiss) InitKissBuffer(s.links);
    ResetCarrierTraffic(s.links);
}

bool IsRealComPort(Station& s, int portNumber) {
    return portNumber > 0 && s.serial().Probe(ComPortDevice(s.userSettings(), portNumber));
}

bool SwitchSerialOff(Station& s) {
    if (!CarrierMayClose(s)) return false;
    s.serial().Close();
    s.serialLink.On = false;
    s.serialLink.AwaitingDevice = false;
    s.out(s.channels.Shown).ShowStatus("Ready");
    s.out(s.channels.Shown).AppendConverseText("*** Serial port closed\r\n");
    CarrierClosed(s);
    return true;
}

bool SerialPlainTextMode(const Station& s) {
    return ToUpperAscii(s.serialLink.Mode) == kSerialModeNormal &&
           s.links.transport == Transport::Serial;
}

void MSComm1_OnComm(Station& s) {
    if (s.serial().BytesWaiting() <= 0) return;
    const Bytes bytes = s.serial().ReadAll();
    if (ToUpperAscii(s.serialLink.Mode) != kSerialModeNormal)
        AppendKissBytes(s.links, bytes);
    else
        ShowPlainSerialText(s, ToText(bytes));
}
