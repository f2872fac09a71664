// Text that reaches one of our callsigns outside every session, as a node
// passes on what a third station sends to another SSID of ours. It is shown on
// the channel the operator looks at, each line after its sender in brackets, so
// that no station can pass its words off as the connected remote's; it never
// counts as a session's text, and nothing is sent in reply.
#pragma once

#include <string>
#include <string_view>

#include "link/ax25_codec.h"

class LinkLayer;
struct Link;

// "[Q9XYZ] hi" CR LF for each line of the text, its line ends converted as the
// remote's text is.
std::string RoutedLines(const std::string& source, std::string_view text);

// Shows the I-frame when it is such text: to our base callsign with a text PID,
// of no channel's connection, not a frame of ours heard back, while a session
// is up.
void ShowNodeRoutedText(LinkLayer& layer, const Ax25Frame& f, const Bytes& frame);
