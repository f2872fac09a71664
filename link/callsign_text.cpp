// The SSID is read as a number so that "-05" and "-5" are one station and
// "-0" is the callsign alone, as the SSID bits of a frame give them.
#include "link/callsign_text.h"

#include "platform/text.h"

namespace {

constexpr std::size_t kMaxCallsignLetters = 6;
constexpr int kMaxSsid = 15;

// Letters are compared after upper-casing, so lower case passes here and is upper-cased later by
// CheckCallsign.
bool IsCallsignCharacter(char c) {
    const char upper = UpperAscii(c);
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
}

bool AllCallsignCharacters(std::string_view text) {
    for (const char c : text)
        if (!IsCallsignCharacter(c)) return false;
    return true;
}

// The SSID's value, or -1 when the digits are missing, not digits or above 15.
int SsidValue(std::string_view digits) {
    // Returns as soon as the value passes 15, so a long run of digits cannot overflow. "05" gives
    // 5 and "0007" gives 7, while "16" fails at its second digit.
    if (digits.empty()) return -1;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > kMaxSsid) return -1;
    }
    return value;
}

// What is wrong with the text as it stands, nothing trimmed.
CallsignFault FaultOf(std::string_view text) {
    // Characters are checked before length, so "AB!" is BadCharacter, not TooLong. An empty call
    // ("-5") passes the character check and is Empty. A trailing dash ("N0CALL-") or a second dash
    // is BadSsid.
    const auto dash = text.find('-');
    const std::string_view call = text.substr(0, dash);
    if (!AllCallsignCharacters(call)) return CallsignFault::BadCharacter;
    if (call.empty()) return CallsignFault::Empty;
    if (call.size() > kMaxCallsignLetters) return CallsignFault::TooLong;
    if (dash != std::string_view::npos && SsidValue(text.substr(dash + 1)) < 0)
        return CallsignFault::BadSsid;
    return CallsignFault::None;
}

// The canonical text is left empty whenever there is a fault.
CallsignCheck Fault(CallsignFault fault) { return {fault, {}}; }

}  // namespace

// The receive path compares such texts for every frame and needs no full check.
bool IsCanonicalCallsign(std::string_view text) {
    // Accepts only upper-case letters and digits. Lower case, "-0" and "-05" are not canonical and
    // send callers to the full check, while "N0CALL-15" passes and "N0CALL-16" does not.
    std::size_t letters = 0;
    while (letters < text.size() && ((text[letters] >= 'A' && text[letters] <= 'Z') ||
                                     (text[letters] >= '0' && text[letters] <= '9')))
        ++letters;
    if (letters == 0 || letters > kMaxCallsignLetters) return false;
    const std::string_view ssid = text.substr(letters);  // "", or "-" and 1 to 15
    if (ssid.empty()) return true;
    if (ssid[0] != '-') return false;
    if (ssid.size() == 2) return ssid[1] >= '1' && ssid[1] <= '9';
    return ssid.size() == 3 && ssid[1] == '1' && ssid[2] >= '0' && ssid[2] <= '5';
}

CallsignCheck CheckCallsign(std::string_view text) {
    const std::string_view trimmed = TrimSpaces(text);
    // The placeholder is matched in any case. It is rejected before the character check, which
    // would otherwise report it as BadCharacter for its spaces.
    if (trimmed.empty()) return Fault(CallsignFault::Empty);
    if (EqualsIgnoreCase(trimmed, kCallsignPlaceholder)) return Fault(CallsignFault::Placeholder);
    if (const CallsignFault fault = FaultOf(trimmed); fault != CallsignFault::None)
        return Fault(fault);
    const std::string upper = ToUpperAscii(trimmed);
    const auto dash = upper.find('-');
    const std::string call = upper.substr(0, dash);
    // The SSID is rebuilt from its value, so " n0call-05 " becomes "N0CALL-5" and "w1aw-0" becomes
    // "W1AW".
    const int ssid =
        dash == std::string::npos ? 0 : SsidValue(std::string_view(upper).substr(dash + 1));
    if (ssid == 0) return {CallsignFault::None, call};
    return {CallsignFault::None, call + "-" + std::to_string(ssid)};
}

bool IsValidCallsign(std::string_view text) {
    return CheckCallsign(text).fault == CallsignFault::None;
}

// Nothing is trimmed or upper-cased, so any blank or lower-case letter fails.
bool IsCallsignAsDecoded(std::string_view decoded) {
    return FaultOf(decoded) == CallsignFault::None;
}

std::string CallsignFaultText(CallsignFault fault) {
    switch (fault) {
        case CallsignFault::None:
            return {};
        case CallsignFault::Empty:
        // Empty and Placeholder both tell the operator that no callsign was given.
        case CallsignFault::Placeholder:
            return "no callsign given";
        case CallsignFault::TooLong:
            return "more than six letters or digits before the SSID";
        case CallsignFault::BadCharacter:
            return "only letters A-Z and digits 0-9 can be sent";
        case CallsignFault::BadSsid:
            return "the SSID after - must be 0 to 15";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string CallsignRefusal(std::string_view text, CallsignFault fault) {
    return "Invalid callsign " + ToUpperAscii(TrimSpaces(text)) + ": " + CallsignFaultText(fault);
}

std::string NormalizeCallsign(const std::string& text) {
    // Canonical text is returned without the full check. Invalid text is still trimmed and
    // upper-cased, so comparisons of it ignore case and blanks.
    if (IsCanonicalCallsign(text)) return text;
    CallsignCheck check = CheckCallsign(text);
    if (check.fault == CallsignFault::None) return std::move(check.canonical);
    return ToUpperAscii(TrimSpaces(text));
}

bool SameCallsign(const std::string& a, const std::string& b) {
    // The canonical form is unique for each station, so two canonical texts compare directly.
    // Otherwise both sides are normalized: "n0call-05" equals "N0CALL-5".
    if (IsCanonicalCallsign(a) && IsCanonicalCallsign(b)) return a == b;
    return NormalizeCallsign(a) == NormalizeCallsign(b);
}

// Drops the SSID after normalizing: " n0call-7" gives "N0CALL".
std::string BaseCallsign(const std::string& text) {
    if (IsCanonicalCallsign(text)) return text.substr(0, text.find('-'));
    const std::string t = NormalizeCallsign(text);
    return t.substr(0, t.find('-'));
}
