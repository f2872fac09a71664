// The text of the C command after "C ": the callsign to call and, after V or
// VIA (any letter case), the digipeaters on the way, parted by commas or
// spaces: "Q1AB V DIGI1,DIGI2", "Q1AB via DIGI1 DIGI2".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ConnectRequest {
    std::string callsign;                  // upper case
    std::vector<std::string> digipeaters;  // upper case, in order
    std::string refusal;                   // the "*** " line when it cannot be carried out
};

ConnectRequest ParseConnectCommand(std::string_view text);

// A path on its own, "DIGI1,DIGI2" or "DIGI1 DIGI2", checked as a call's path;
// empty text is no path at all.
struct DigipeaterPath {
    std::vector<std::string> digipeaters;  // upper case, in order
    std::string refusal;                   // the "*** " line when it cannot go on the air
};

DigipeaterPath ParseDigipeaterPath(std::string_view text);

// "Q1AB", or "Q1AB via DIGI1,DIGI2" for a call through digipeaters.
std::string ConnectTarget(const ConnectRequest& request);
