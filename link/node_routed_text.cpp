#include "link/node_routed_text.h"

#include <algorithm>

#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/received_text.h"
#include "station/station.h"

namespace {

// A session is up, and the source is none of the callsigns our sessions use.
bool SessionUpAndSourceNotOurs(const Station& s, const std::string& source) {
    bool up = false;
    for (int i = 0; i < s.channels.Count; ++i) {
        const ConnectionState& c = s.channels.Records[i].conn;
        if (!c.SessionActive) continue;
        if (SameCallsign(source, SessionLocalCall(c))) return false;
        up = true;
    }
    return up;
}

bool IsNodeRoutedText(const Station& s, const Ax25Frame& f, const Bytes& frame) {
    const std::uint8_t pid = f.Pid(frame);
    if (pid != 0xF0 && pid != 0xFE) return false;
    if (BaseCallsign(s.MyCallsign) != BaseCallsign(f.destination)) return false;
    return ChannelOfConnection(s, f.source, f.destination) < 0 &&
           SessionUpAndSourceNotOurs(s, f.source);
}

}  // namespace

std::string RoutedLines(const std::string& source, std::string_view text) {
    const std::string converted = ReceivedTextLineEnds(text);
    const std::string prefix = "[" + source + "] ";
    std::string lines;
    for (std::size_t at = 0; at < converted.size();) {
        const std::size_t end = std::min(converted.find("\r\n", at), converted.size());
        lines += prefix + converted.substr(at, end - at) + "\r\n";
        at = end + 2;
    }
    return lines;
}

void ShowNodeRoutedText(Station& s, const Ax25Frame& f, const Bytes& frame) {
    if (!IsNodeRoutedText(s, f, frame)) return;
    ChannelInHand shown(s.channels, s.channels.Shown);
    s.out().AppendRoutedText(RoutedLines(f.source, ToText(frame, f.InfoAt())));
}
