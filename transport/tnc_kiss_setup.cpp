// The receive threshold is 0 and the tick stopped for the whole sequence, and
// both come back on every way out, so that nothing the TNC answers reaches the
// converse pane or the KISS buffer and the link's time-outs wait meanwhile.
#include "transport/tnc_kiss_setup.h"

#include <string>
#include <vector>

#include "link/connection.h"
#include "link/kiss_framing.h"
#include "platform/text.h"
#include "station/station.h"
#include "transport/station_callsign.h"

namespace {

struct TncCommands {
    std::string_view second;
    std::string_view third;
};

constexpr TncCommands kKenwood{"KISS ON", "RESTART"};
constexpr std::array<TncCommands, kTncNames.size()> kCommands = {
    kKenwood, kKenwood, TncCommands{"INTFACE KISS", "RESET"}, kKenwood};
constexpr std::array<std::int32_t, 3> kPauses = {500, 500, 1500};

std::string DoneMessage(std::size_t tnc, std::string_view name) {
    if (tnc == 0) return "*** TH-D7 KISS setup sequence sent";
    return "*** " + std::string(name) + " switched to KISS mode";
}

struct SequenceEnd {
    SerialError error;
    bool windowGone = false;
};

// Writes each command with its CR and pause; the first failure, or the window
// going away during a pause, stops it.
SequenceEnd SendSequence(Station& s, TncSetupWindow& window, const TncCommands& tnc) {
    const std::vector<std::string> commands = {"MYCALL " + s.links.MyCallsign,
                                               std::string(tnc.second), std::string(tnc.third)};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (SerialError error = s.serial().Write(ToBytes(commands[i] + "\r"))) return {error};
        if (!window.WaitMilliseconds(kPauses[i])) return {SerialError{}, true};
        if (SerialError error = s.serial().ClearReceiveBuffer()) return {error};
    }
    return {};
}

void RestoreReceiving(Station& s, TncSetupWindow& window) {
    s.serial().SetReceiveThreshold(1);
    window.StartServiceTick();
}

}  // namespace

void SetTncToKiss(Station& s, TncSetupWindow& window, std::string_view tncText,
                  std::string_view callsignText) {
    if (!s.serial().IsOpen()) {
        s.dialogs().ShowMessage("Open the serial port first.", MessageIcon::Warning);
        return;
    }
    if (tncText.empty()) {
        s.dialogs().ShowMessage("Select a TNC first.", MessageIcon::Warning);
        return;
    }
    const std::string_view name = TrimBlanks(tncText);
    if (!TakeStationCallsign(s, callsignText, MessageIcon::Warning)) return;
    window.StopServiceTick();
    s.serial().SetReceiveThreshold(0);
    SerialError error = s.serial().ClearReceiveBuffer();
    if (!error) error = s.serial().ClearTransmitBuffer();
    std::size_t tnc = 0;
    while (tnc < kTncNames.size() && kTncNames[tnc] != name) ++tnc;
    if (!error && tnc == kTncNames.size()) {
        s.dialogs().ShowMessage("Unknown TNC type.", MessageIcon::Warning);
        RestoreReceiving(s, window);
        return;
    }
    if (!error) {
        const SequenceEnd end = SendSequence(s, window, kCommands[tnc]);
        if (end.windowGone) {
            s.serial().SetReceiveThreshold(1);
            return;
        }
        error = end.error;
    }
    if (error) {
        RestoreReceiving(s, window);
        s.dialogs().ShowMessage("Unable to set TNC into KISS mode.\r\n\r\nError " +
                                    std::to_string(error.code) + ": " + error.description,
                                MessageIcon::Error);
        return;
    }
    InitKissBuffer(s.links);
    RestoreReceiving(s, window);
    s.out(s.channels.Shown).AppendConverseText("\r\n" + DoneMessage(tnc, name) + "\r\n");
    AppendPrompt(s.links, s.link(s.channels.Shown));
}
