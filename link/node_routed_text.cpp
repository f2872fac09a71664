/*
 * Picks out I-frames that a node relays to another SSID of ours and appends them to the
 * routed-text output, each line tagged with its source. IsNodeRoutedText is the gate and
 * RoutedLines does the formatting.
 */
#include "link/node_routed_text.h"

#include <algorithm>

#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/link_layer.h"
#include "link/received_text.h"

namespace {

// A session is up, and the source is none of the callsigns our sessions use.
bool SessionUpAndSourceNotOurs(const LinkLayer& layer, const std::string& source) {
    // An active session whose local callsign is the source ends the check at once with false, so
    // our own frames heard back are never shown. Otherwise the result is whether at least one
    // session is up.
    bool up = false;
    for (int i = 0; i < layer.Count; ++i) {
        const Link& c = layer[i];
        if (!c.SessionActive) continue;
        if (SameCallsign(source, SessionLocalCall(c))) return false;
        up = true;
    }
    return up;
}

bool IsNodeRoutedText(const LinkLayer& layer, const Ax25Frame& f, const Bytes& frame) {
    const std::uint8_t pid = f.Pid(frame);
    if (pid != 0xF0 && pid != 0xFE) return false;
    if (BaseCallsign(layer.MyCallsign) != BaseCallsign(f.destination)) return false;
    return ChannelOfConnection(layer, f.source, f.destination) < 0 &&
           SessionUpAndSourceNotOurs(layer, f.source);
}

}  // namespace

std::string RoutedLines(const std::string& source, std::string_view text) {
    const std::string converted = ReceivedTextLineEnds(text);
    const std::string prefix = "[" + source + "] ";
    std::string lines;
    // The converted text ends its lines with CR LF, so end + 2 steps past each one. A last piece
    // without one still gets a CR LF.
    for (std::size_t at = 0; at < converted.size();) {
        const std::size_t end = std::min(converted.find("\r\n", at), converted.size());
        lines += prefix + converted.substr(at, end - at) + "\r\n";
        at = end + 2;
    }
    return lines;
}

void ShowNodeRoutedText(LinkLayer& layer, const Ax25Frame& f, const Bytes& frame) {
    if (!IsNodeRoutedText(layer, f, frame)) return;
    layer.out().AppendRoutedText(RoutedLines(f.source, ToText(frame, f.InfoAt())));
}
