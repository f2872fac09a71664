// XID information field: format and group identifiers, a two-byte group
// length, then parameters as identifier, length and a value with its most
// significant byte first.
#include "link/xid.h"

namespace {

constexpr std::uint8_t kFormatIndicator = 0x82;
constexpr std::uint8_t kGroupIdentifier = 0x80;  // parameter negotiation
// The header is the format indicator, the group identifier and two length bytes; the group length
// counts only what follows the header.
constexpr std::size_t kGroupHeader = 4;

// The parameters read and written here. Parsing skips any other identifier.
enum Parameter : std::uint8_t {
    kClassesOfProcedures = 2,
    kOptionalFunctions = 3,
    kIFieldLengthRx = 6,
    kWindowSizeRx = 8,
    kAckTimer = 9,
    kRetries = 10,
};

// Classes of Procedures, first byte.
constexpr std::uint8_t kBalancedAbm = 0x01;
// ReadDuplex reads full duplex only when the full bit is set and the half bit is clear; anything
// else is half duplex.
constexpr std::uint8_t kHalfDuplex = 0x20;
constexpr std::uint8_t kFullDuplex = 0x40;

// HDLC Optional Functions, byte by byte. The standard requires extended
// addressing, TEST, the 16-bit FCS and synchronous transmit to be set.
constexpr std::uint8_t kRejBit = 0x02, kSrejBit = 0x04, kExtendedAddress = 0x80;
// These bits sit in the second Optional Functions byte; the synchronous transmit and multi-SREJ
// bits sit in the third.
constexpr std::uint8_t kModulo8Bit = 0x04, kModulo128Bit = 0x08, kTest = 0x20, kFcs16 = 0x80;
constexpr std::uint8_t kSynchronousTx = 0x02, kMultiSrejBit = 0x20;

// Writes the value in the fewest bytes that hold it, no fewer than minBytes and no more than 4,
// most significant byte first. For example, 300 with minBytes 1 gives id, 2, 0x01, 0x2C.
void AppendNumber(Bytes& info, std::uint8_t id, std::uint32_t value, int minBytes) {
    int bytes = minBytes;
    while (bytes < 4 && (value >> (8 * bytes)) != 0) ++bytes;
    info.push_back(id);
    info.push_back(static_cast<std::uint8_t>(bytes));
    for (int k = bytes - 1; k >= 0; --k)
        info.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// Always writes three bytes. The bits the standard requires are set whatever f holds, and the
// negotiated ones are added to them.
void AppendOptionalFunctions(Bytes& info, const XidOptionalFunctions& f) {
    info.insert(info.end(),
                {kOptionalFunctions, 3,
                 static_cast<std::uint8_t>(kExtendedAddress | (f.rej ? kRejBit : 0) |
                                           (f.srej ? kSrejBit : 0)),
                 static_cast<std::uint8_t>(kFcs16 | kTest | (f.modulo8 ? kModulo8Bit : 0) |
                                           (f.modulo128 ? kModulo128Bit : 0)),
                 static_cast<std::uint8_t>(kSynchronousTx | (f.multiSrej ? kMultiSrejBit : 0))});
}

// A byte past the end of the value reads as zero, so a short value still parses.
std::uint8_t ByteOf(std::span<const std::uint8_t> value, std::size_t k) {
    return k < value.size() ? value[k] : 0;
}

Duplex ReadDuplex(std::span<const std::uint8_t> value) {
    // Interop: the standard's own example frame writes its two bytes the other
    // way round (00 20) and leaves balanced mode out; peers send 21 00.
    const std::uint8_t bits = ByteOf(value, 0) != 0 ? ByteOf(value, 0) : ByteOf(value, 1);
    // 21 00 reads 0x21, which has the half bit set, so half duplex; 41 00 gives full duplex.
    return (bits & kFullDuplex) && !(bits & kHalfDuplex) ? Duplex::Full : Duplex::Half;
}

XidOptionalFunctions ReadOptionalFunctions(std::span<const std::uint8_t> value) {
    // Each option comes from its own byte. A one-byte value therefore leaves the modulo and
    // multi-SREJ options off.
    const std::uint8_t b0 = ByteOf(value, 0), b1 = ByteOf(value, 1), b2 = ByteOf(value, 2);
    return {.rej = (b0 & kRejBit) != 0,
            .srej = (b0 & kSrejBit) != 0,
            .multiSrej = (b2 & kMultiSrejBit) != 0,
            .modulo8 = (b1 & kModulo8Bit) != 0,
            .modulo128 = (b1 & kModulo128Bit) != 0};
}

// A value outside low..high is dropped as if it were absent, not clamped.
std::optional<int> InRange(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

void ReadNumber(std::uint8_t id, std::uint32_t n, XidParameters& p) {
    switch (id) {
        case kIFieldLengthRx:
            // The I-field length travels in bits: 2048 bits read as 256 bytes. A value under 8
            // bits divides to 0 and is dropped.
            p.iFieldLengthRx = InRange(n / 8, 1, 0x1FFFFFFF);
            break;
        case kWindowSizeRx:
            p.windowSizeRx = InRange(n, 1, 127);
            break;
        case kAckTimer:
            p.ackTimerMs = InRange(n, 1, 0x7FFFFFFF);
            break;
        default:
            // Only the retries identifier reaches this point, because ReadParameter passes on just
            // the four numeric parameters.
            p.retries = InRange(n, 0, 0x7FFFFFFF);
    }
}

// False when a parameter of ours has no value, or one too long for a number.
bool ReadParameter(std::uint8_t id, std::span<const std::uint8_t> value, XidParameters& p) {
    switch (id) {
        case kClassesOfProcedures:
        case kOptionalFunctions:
        case kIFieldLengthRx:
        case kWindowSizeRx:
        case kAckTimer:
        case kRetries:
            break;
        default:
            return true;
    }
    // A known parameter with an empty value or one longer than four bytes fails the whole parse.
    // Unknown parameters are skipped whatever their length.
    if (value.empty() || value.size() > 4) return false;
    if (id == kClassesOfProcedures) {
        p.duplex = ReadDuplex(value);
    } else if (id == kOptionalFunctions) {
        p.functions = ReadOptionalFunctions(value);
    } else {
        std::uint32_t n = 0;
        // Read big-endian: 01 2C gives 300. At most four bytes are read, so n holds the whole
        // value.
        for (const std::uint8_t b : value) n = n << 8 | b;
        ReadNumber(id, n, p);
    }
    return true;
}

}  // namespace

Bytes BuildXidInformation(const XidParameters& p) {
    // The length bytes start at zero and are filled in once every parameter has been appended.
    Bytes info{kFormatIndicator, kGroupIdentifier, 0, 0};
    // Classes of Procedures is two bytes: balanced mode and one duplex bit in the first, and zero
    // in the second.
    if (p.duplex)
        info.insert(info.end(),
                    {kClassesOfProcedures, 2,
                     static_cast<std::uint8_t>(
                         kBalancedAbm | (p.duplex == Duplex::Full ? kFullDuplex : kHalfDuplex)),
                     0});
    if (p.functions) AppendOptionalFunctions(info, *p.functions);
    // Sent in bits, at least two bytes long: 256 bytes goes out as 2048.
    if (p.iFieldLengthRx) AppendNumber(info, kIFieldLengthRx, *p.iFieldLengthRx * 8u, 2);
    if (p.windowSizeRx) AppendNumber(info, kWindowSizeRx, *p.windowSizeRx, 1);
    if (p.ackTimerMs) AppendNumber(info, kAckTimer, *p.ackTimerMs, 2);
    if (p.retries) AppendNumber(info, kRetries, *p.retries, 1);
    // With only a window of 4 set, the group holds 8, 1, 4, so its length is 3.
    const std::size_t groupLength = info.size() - kGroupHeader;
    info[2] = static_cast<std::uint8_t>(groupLength >> 8);
    info[3] = static_cast<std::uint8_t>(groupLength);
    return info;
}

Bytes BuildXidFrame(const AddressField& address, Marking marking, bool pollFinal,
                    const XidParameters& parameters) {
    Bytes frame = BuildFrame(address, marking, kXID | (pollFinal ? kPollFinal : 0));
    const Bytes info = BuildXidInformation(parameters);
    frame.insert(frame.end(), info.begin(), info.end());
    return frame;
}

bool ParseXidInformation(std::span<const std::uint8_t> info, XidParameters& parsed) {
    // parsed is cleared first, so any parameter absent from info stays unset. An empty field is
    // accepted with nothing set.
    parsed = {};
    if (info.empty()) return true;
    if (info.size() < kGroupHeader || info[0] != kFormatIndicator || info[1] != kGroupIdentifier)
        return false;
    // The group length is read big-endian from bytes 2 and 3 and counted from the end of the
    // header.
    const std::size_t groupEnd = kGroupHeader + (std::size_t{info[2]} << 8 | info[3]);
    if (groupEnd > info.size()) return false;
    // Anything after the group belongs to groups this station does not use.
    for (std::size_t at = kGroupHeader; at < groupEnd;) {
        // Each parameter needs its identifier, its length byte and its whole value inside the
        // group, or the parse fails.
        if (groupEnd - at < 2 || groupEnd - at - 2 < info[at + 1]) return false;
        const std::span<const std::uint8_t> value = info.subspan(at + 2, info[at + 1]);
        if (!ReadParameter(info[at], value, parsed)) return false;
        at += 2 + value.size();
    }
    return true;
}
