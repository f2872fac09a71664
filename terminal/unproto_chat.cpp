// The chat rides no link: its frames are the beacon's kind, addressed as the
// operator chooses. Our own frames heard back (a modem's echo, a digipeater's
// repeat) are the operator's lines already shown, so they never show again.
#include "terminal/unproto_chat.h"

#include "link/address_field.h"
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "setup/user_setting_keys.h"
#include "station/station.h"
#include "terminal/connect_command.h"
#include "terminal/time_text.h"
#include "transport/serial_link.h"

namespace {

// Within this many seconds the same source sending the same text counts as a repeat.
constexpr float kCopySeconds = 30;

// Shows the notice in the chat and returns false, so a caller can return the result directly as a
// refusal.
bool Refuse(Station& s, const std::string& notice) {
    s.out().AppendChatLine(ChatLine::Notice, notice);
    return false;
}

// The time of day, the callsign, a colon and the text.
std::string Stamped(Station& s, const std::string& callsign, std::string_view text) {
    return TimeOfDayText(s.clock().Now()) + " " + callsign + ": " + std::string(text);
}

// True when the same station's same text was shown within kCopySeconds; the
// line is remembered either way.
bool ShownLately(UnprotoChatState& chat, const HeardFrame& frame, float now) {
    // Entries are pushed in time order, so the stale ones all sit at the front. Text seen at 10 s
    // and again at 35 s is a repeat; at 45 s the first entry is 35 s old and dropped, and since
    // the repeat was never remembered, the line shows again.
    auto& recent = chat.recent;
    while (!recent.empty() && ElapsedSeconds(recent.front().at, now) > kCopySeconds)
        recent.pop_front();
    for (const HeardChatLine& line : recent)
        if (line.source == frame.source && line.text == frame.uiText) return true;
    recent.push_back({frame.source, frame.uiText, now});
    return false;
}

}  // namespace

// The path defaults to empty, meaning no digipeaters.
void LoadUnprotoChat(Station& s) {
    UserSettings& us = s.userSettings();
    s.unproto.destination =
        us.Get(user_keys::kUnproto, user_keys::kUnprotoDestination, user_defaults::kUnprotoDestination);
    s.unproto.path = us.Get(user_keys::kUnproto, user_keys::kUnprotoPath, "");
}

// Only a field that changed is saved, so leaving a box untouched writes nothing.
void SetUnprotoAddress(Station& s, const std::string& destination, const std::string& path) {
    UnprotoChatState& chat = s.unproto;
    if (destination != chat.destination)
        s.userSettings().Save(user_keys::kUnproto, user_keys::kUnprotoDestination, destination);
    if (path != chat.path) s.userSettings().Save(user_keys::kUnproto, user_keys::kUnprotoPath, path);
    chat.destination = destination;
    chat.path = path;
}

// A UI command frame with the no-layer-3 PID, the line as its text and one CR after it.
Bytes BuildUnprotoFrame(const std::string& destination, const std::string& source,
                        const std::vector<std::string>& path, const std::string& line) {
    Bytes frame = BuildFrame(BuildAddress(destination, source, path), Marking::Command, kUI);
    frame.push_back(kPidNoLayer3);
    frame.insert(frame.end(), line.begin(), line.end());
    frame.push_back('\r');
    return frame;
}

// The checks run in order: an open carrier with a callsign, the serial TNC in KISS, a valid
// destination, then a valid path. The first that fails gives its notice and nothing is sent; the
// destination goes out in its canonical form.
bool SendUnprotoLine(Station& s, const std::string& line) {
    if (s.links.transport == Transport::None || s.links.MyCallsign.empty())
        return Refuse(s, "*** Open TCP or Serial first");
    if (SerialPlainTextMode(s))
        return Refuse(s, "*** The serial TNC is in its text mode: set it to KISS first");
    const CallsignCheck destination = CheckCallsign(s.unproto.destination);
    if (destination.fault != CallsignFault::None)
        return Refuse(s, "*** " + CallsignRefusal(s.unproto.destination, destination.fault));
    const DigipeaterPath path = ParseDigipeaterPath(s.unproto.path);
    if (!path.refusal.empty()) return Refuse(s, path.refusal);
    SendKissAx25(s.links, BuildUnprotoFrame(destination.canonical, s.links.MyCallsign,
                                            path.digipeaters, line));
    s.out().AppendChatLine(ChatLine::Own, Stamped(s, s.links.MyCallsign, line));
    return true;
}

// Frames with no text, to another destination, or from our own callsign show nothing.
void ShowHeardUnproto(Station& s, const HeardFrame& frame) {
    if (frame.uiText.empty() || !SameCallsign(frame.destination, s.unproto.destination) ||
        SameCallsign(frame.source, s.links.MyCallsign))
        return;
    if (ShownLately(s.unproto, frame, s.clock().Seconds())) return;
    // Each line the frame carries shows as a line of its own from the sender.
    std::string_view rest = frame.uiText;
    // "A\r\nB" gives "A", then an empty piece from the LF, which is skipped, then "B", where
    // find_first_of gives npos and the whole rest goes.
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view piece = rest.substr(0, end);
        if (!piece.empty()) s.out().AppendChatLine(ChatLine::Heard, Stamped(s, frame.source, piece));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}
