// AX.25 frame codec: callsign fields (the AX.25 2.0 standard §2.2.13),
// command/response marking (§2.4.1.2) and the parse of a received frame.
#include "link/ax25_codec.h"

#include <algorithm>

#include "link/callsign_text.h"

namespace {

// Reads leading digits only and stops at the first non-digit, keeping the value within a byte.
// EncodeCallsign then stores only its low four bits, so "21" is sent as SSID 5.
int ParseSsid(const std::string& digits) {
    int ssid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        ssid = (ssid * 10 + (c - '0')) & 0xFF;
    }
    return ssid;
}

// Every frame decodes at least two addresses, and the receive path compares
// more, so the text is put together in place: six characters, "-" and two digits.
using DecodedText = char[9];

template <typename Frame>
std::string_view DecodeInto(const Frame& frame, int offset, DecodedText& text) {
    // A negative offset, or fewer than 7 bytes from it, decodes as "UNKNOWN" instead of reading
    // past the end.
    if (offset < 0 || frame.size() < static_cast<std::size_t>(offset) + kAddressBytes)
        return "UNKNOWN";
    std::size_t n = 0;
    // Each character sits one bit up in its byte. Spaces are dropped wherever they occur, not only
    // as trailing padding.
    for (int k = 0; k < 6; ++k) {
        const char c = static_cast<char>(frame[offset + k] >> 1);
        if (c != ' ') text[n++] = c;
    }
    // The SSID is bits 1 to 4, written without leading zeros. SSID 12 gives "-12", and SSID 0 adds
    // nothing, so "-0" never appears.
    const int ssid = (frame[offset + 6] >> 1) & 0x0F;
    if (ssid != 0) {
        text[n++] = '-';
        if (ssid >= 10) text[n++] = '1';
        text[n++] = static_cast<char>('0' + ssid % 10);
    }
    // The view points into the caller's buffer and stays valid only while that buffer does.
    return {text, n};
}

template <typename Frame>
std::string DecodeAt(const Frame& frame, int offset) {
    DecodedText text;
    return std::string(DecodeInto(frame, offset, text));
}

}  // namespace

// Normalizes first, so that "n0call-05" and "N0CALL-5" encode to the same bytes. The call is
// padded or cut to six characters and the frame grown if short. For SSID 5 the byte is 5*2+0x60 =
// 0x6A: bits 5 and 6 set, C and extension bits clear.
void EncodeCallsign(const std::string& text, Bytes& frame, int offset) {
    const std::string t = NormalizeCallsign(text);
    const auto dash = t.find('-');
    std::string call = t.substr(0, dash);
    const int ssid = dash == std::string::npos ? 0 : ParseSsid(t.substr(dash + 1));
    call.resize(6, ' ');
    if (frame.size() < static_cast<std::size_t>(offset) + kAddressBytes)
        frame.resize(offset + kAddressBytes);
    for (int k = 0; k < 6; ++k)
        frame[offset + k] = static_cast<std::uint8_t>(static_cast<unsigned char>(call[k]) << 1);
    frame[offset + 6] = static_cast<std::uint8_t>((ssid & 0x0F) * 2 + 0x60);
}

std::string DecodeCallsign(const Bytes& frame, int offset) { return DecodeAt(frame, offset); }

std::string DecodeCallsign(const AddressField& address, int offset) {
    return DecodeAt(address, offset);
}

bool AddressHolds(const AddressField& address, int offset, const std::string& callsign) {
    DecodedText text;
    const std::string_view decoded = DecodeInto(address, offset, text);
    // An exact match needs no normalizing. Two canonical texts that differ are different stations,
    // so only non-canonical input takes the slower SameCallsign path.
    if (decoded == callsign) return true;
    if (IsCanonicalCallsign(decoded) && IsCanonicalCallsign(callsign)) return false;
    return SameCallsign(callsign, std::string(decoded));
}

// Sets the extension bit on the last SSID byte only and clears it on the others. For 14 bytes,
// byte 6 is cleared and byte 13 set. The frame must hold at least addressLength bytes, and at
// least 14.
void MarkAddress(Bytes& frame, Marking marking, std::size_t addressLength) {
    for (std::size_t end = kAddressBytes; end <= addressLength; end += kAddressBytes)
        frame[end - 1] =
            static_cast<std::uint8_t>((frame[end - 1] & 0xFE) | (end == addressLength));
    // A command sets the C bit of the destination (byte 6) and clears the source's (byte 13); a
    // response does the reverse.
    if (marking == Marking::Command) {
        frame[6] |= 0x80;
        frame[13] &= 0x7F;
    } else {
        frame[6] &= 0x7F;
        frame[13] |= 0x80;
    }
}

Bytes BuildFrame(const AddressField& address, Marking marking, std::uint8_t control) {
    Bytes frame(address.begin(), address.end());
    MarkAddress(frame, marking, address.size());
    frame.push_back(control);
    return frame;
}

Bytes BuildFrame(const AddressField& address, Marking marking, const Bytes& control) {
    // The control bytes must not be empty, since the first one is read.
    Bytes frame = BuildFrame(address, marking, control[0]);
    frame.insert(frame.end(), control.begin() + 1, control.end());
    return frame;
}

// The received control byte follows its address field, or sits at byte 14 when none is found. Its
// P bit is copied into F: answering a SABM with P set (0x3F) with kUA gives 0x73.
Bytes BuildAnswer(const Bytes& received, std::uint8_t control) {
    const std::size_t receivedControlAt = std::max(ReceivedAddressLength(received), kAddressLength);
    return BuildFrame(AnswerAddress(received), Marking::Response,
                      control | (received[receivedControlAt] & kPollFinal));
}

bool ParseAx25Frame(const Bytes& frame, Ax25Frame& p, Modulo modulo) {
    const std::size_t addressLength = ReceivedAddressLength(frame);
    // The address field must end with the extension bit, and at least one control byte must follow
    // it.
    if (addressLength == 0 || addressLength >= frame.size()) return false;
    p.destination = DecodeCallsign(frame, 0);
    p.source = DecodeCallsign(frame, 7);
    // Only the destination's C bit is read. The source's C bit is not checked against it.
    p.command = (frame[6] & 0x80) != 0;
    p.digipeaters.clear();
    for (std::size_t at = kAddressLength; at < addressLength; at += kAddressBytes)
        p.digipeaters.push_back(
            {DecodeCallsign(frame, static_cast<int>(at)), (frame[at + 6] & 0x80) != 0});
    p.controlAt = addressLength;
    p.control = frame[p.controlAt];
    ControlField field;
    if (!ParseControlField(std::span(frame).subspan(p.controlAt), modulo, field)) return false;
    p.kind = field.kind;
    p.ns = field.ns;
    p.nr = field.nr;
    p.pollFinal = field.pollFinal;
    p.controlLength = field.length;
    return true;
}
