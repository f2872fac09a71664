// The beacon: its switch, its period, its text and its UI frame to CQ. The
// frame has two addresses and no digipeater path; it goes out whatever else is
// happening, except to a TNC in its command mode, and is lost without a word
// when no carrier is up.
#include "terminal/beacon.h"

#include <cctype>

#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "platform/text.h"
#include "station/station.h"
#include "transport/serial_link.h"

namespace {

constexpr int kLongestIntervalMinutes = 546;  // the period in seconds must fit 16 bits

// A whole number of minutes from 1 to 546, blanks around it allowed; 0 when
// the text is anything else (0 itself would beacon on every tick).
int ParseIntervalMinutes(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    if (first == std::string::npos || last - first > 2) return 0;
    int minutes = 0;
    for (auto i = first; i <= last; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        minutes = minutes * 10 + (text[i] - '0');
    }
    return minutes <= kLongestIntervalMinutes ? minutes : 0;
}

}  // namespace

std::string ToggleBeacon(Station& s, const std::string& intervalText) {
    BeaconState& b = s.beacon;
    if (b.BeaconEnabled) {
        b.BeaconEnabled = false;
        return "Beacon OFF";
    }
    const int minutes = ParseIntervalMinutes(intervalText);
    if (minutes == 0) {
        s.dialogs().ShowMessage("Please enter a beacon interval of 1 to 546 minutes.",
                                MessageIcon::Warning);
        return "Beacon OFF";
    }
    b.BeaconEnabled = true;
    b.BeaconIntervalMinutes = static_cast<std::int16_t>(minutes);
    // One period in the past, so the next tick sends the first beacon.
    b.LastBeaconTime = s.clock().Seconds() - static_cast<float>(minutes * 60);
    return "Beacon ON";
}

void ResetBeaconTimer(Station& s) {
    if (s.beacon.BeaconEnabled) s.beacon.LastBeaconTime = s.clock().Seconds();
}

std::string BeaconText(const std::string& myCallsign) {
    const std::string call = NormalizeCallsign(myCallsign);
    const std::string base = BaseCallsign(call);
    return base + " Packet Terminal\r" + "Connect: " + call + "\r" +
           "If Not Available Connect to QD4KZB-11 Packet Mail Server to leave a packet mail or "
           "text message\r" +
           "If you connect but I don't answer Please leave a Packet Mail here or a text message "
           "at :" +
           base + "-3\r";
}

void BeaconTick(Station& s) {
    BeaconState& b = s.beacon;
    if (!b.BeaconEnabled) return;
    if (ElapsedSeconds(b.LastBeaconTime, s.clock().Seconds()) < b.BeaconIntervalMinutes * 60.0f)
        return;
    SendBeaconFrame(s, BeaconText(s.links.MyCallsign));
    b.LastBeaconTime = s.clock().Seconds();
}

// A KISS frame written to a TNC's command interpreter never goes on the air,
// and the TNC answers it with errors.
void SendBeaconFrame(Station& s, const std::string& text) {
    if (s.links.MyCallsign.empty() || SerialPlainTextMode(s)) return;
    Bytes frame(16);
    EncodeCallsign("CQ", frame, 0);
    EncodeCallsign(s.links.MyCallsign, frame, 7);
    frame[13] |= 0x01;  // the source is the last address
    frame[14] = kUI;
    frame[15] = kPidNoLayer3;
    const std::string body = WithCrLf(text);
    frame.insert(frame.end(), body.begin(), body.end());
    SendKissAx25(s.links, frame);
}
