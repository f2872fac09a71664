// Address fields per the AX.25 2.0 standard §2.2.13: six shifted characters
// and an SSID byte; the C bits tell a command (destination's set) from a
// response (source's set); digipeaters, up to eight, follow the source.
#include "harness/frame_description.h"

#include <cstdio>

namespace {
std::string Address(const Bytes& f, std::size_t at) {
    std::string call;
    for (std::size_t i = at; i < at + 6; ++i)
        if (f[i] >> 1 != ' ') call += static_cast<char>(f[i] >> 1);
    if (const int ssid = f[at + 6] >> 1 & 0x0F) call += "-" + std::to_string(ssid);
    return call;
}

// Where the control byte is: after the address whose extension bit is set.
std::size_t ControlAt(const Bytes& f) {
    std::size_t at = 14;
    while (at + 7 < f.size() && at < 70 && (f[at - 1] & 0x01) == 0) at += 7;
    return at;
}

// " via " and the digipeaters, "*" after each that has repeated the frame.
std::string Path(const Bytes& f, std::size_t controlAt) {
    std::string path;
    for (std::size_t at = 14; at < controlAt; at += 7)
        path += (at == 14 ? " via " : ",") + Address(f, at) + (f[at + 6] & 0x80 ? "*" : "");
    return path;
}

std::string Hex2(unsigned v) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", v);
    return buf;
}

std::string Control(std::uint8_t c) {
    const std::string pf = c & 0x10 ? " P/F" : "";
    const std::string nr = " R" + std::to_string(c >> 5);
    if ((c & 0x01) == 0) return "I" + nr + " S" + std::to_string(c >> 1 & 7) + pf;
    if ((c & 0x03) == 0x01) {
        const char* kind = (c & 0x0F) == 0x01 ? "RR" : (c & 0x0F) == 0x05 ? "RNR" : "REJ";
        return kind + nr + pf;
    }
    switch (c & 0xEF) {
        case 0x2F:
            return "SABM" + pf;
        case 0x6F:
            return "SABME" + pf;
        case 0x43:
            return "DISC" + pf;
        case 0x63:
            return "UA" + pf;
        case 0x0F:
            return "DM" + pf;
        case 0x03:
            return "UI" + pf;
        case 0x87:
            return "FRMR" + pf;
        case 0xAF:
            return "XID" + pf;
        case 0xE3:
            return "TEST" + pf;
        default:
            return "U " + Hex2(c);
    }
}
}  // namespace

std::string DescribeFrame(const Bytes& f) {
    if (f.size() < 15) return "short frame of " + std::to_string(f.size()) + " bytes";
    const std::size_t c = ControlAt(f);
    if (c >= f.size()) return "frame without control byte";
    const bool command = f[6] & 0x80, response = f[13] & 0x80;
    std::string line = Address(f, 7) + ">" + Address(f, 0) + Path(f, c) + " " +
                       (command == response ? ""
                        : command           ? "cmd "
                                            : "res ") +
                       Control(f[c]);
    if (f.size() > c + 1 && ((f[c] & 0x01) == 0 || (f[c] & 0xEF) == 0x03))
        line += " pid=" + Hex2(f[c + 1]) + " " + std::to_string(f.size() - c - 2);
    return line;
}

std::string DescribeFrames(const std::vector<Bytes>& frames) {
    std::string all;
    for (const auto& f : frames) all += DescribeFrame(f) + "\n";
    return all;
}

std::string AddressAt(const Bytes& ax25, std::size_t at) { return Address(ax25, at); }

std::string InfoText(const Bytes& f) {
    const std::size_t at = ControlAt(f) + 2;
    return f.size() > at ? ToText(f, at) : std::string();
}
