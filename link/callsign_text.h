// Callsign text. A callsign that can go on the air is one to six letters A-Z or
// digits, optionally followed by "-" and an SSID of 0 to 15; its canonical form
// is the one it decodes to from a frame: upper case, no leading zeros in the
// SSID and no "-0". Every callsign the station sets, shows or compares is kept
// in that form; text that cannot go on the air is refused before it is used.
#pragma once

#include <string>
#include <string_view>

// Why a text cannot go on the air as a callsign.
enum class CallsignFault { None, Empty, Placeholder, TooLong, BadCharacter, BadSsid };

struct CallsignCheck {
    CallsignFault fault = CallsignFault::None;
    std::string canonical;  // empty unless fault is None
};

// The callsign box's placeholder, which is never a callsign.
inline constexpr std::string_view kCallsignPlaceholder = "Enter Station Call";

// Checks the text, blanks around it ignored and letters in either case.
CallsignCheck CheckCallsign(std::string_view text);
// The text can go on the air as one address (station, remote or digipeater).
bool IsValidCallsign(std::string_view text);
// An address decoded from a received frame is a callsign: the check passes on
// the text as it stands, so a TAB or other byte around it is not trimmed away.
bool IsCallsignAsDecoded(std::string_view decoded);
// Already in the canonical form, as every valid callsign decoded from a frame is.
bool IsCanonicalCallsign(std::string_view text);
// Why, in a few words for the operator; empty for CallsignFault::None.
std::string CallsignFaultText(CallsignFault fault);
// "Invalid callsign " and the text as typed (trimmed, upper case), ": " and why.
std::string CallsignRefusal(std::string_view text, CallsignFault fault);

// The canonical form of a valid callsign; any other text trimmed and upper-cased.
std::string NormalizeCallsign(const std::string& text);
bool SameCallsign(const std::string& a, const std::string& b);
std::string BaseCallsign(const std::string& text);
