// Callsigns are drawn from the Q2 prefix so that no frame is ever addressed
// to the station under test or to its converse partner.
#include "kiss_source/monitored_frames.h"

#include <cstdio>

#include "link/kiss_framing.h"
#include "support/ax25_frames.h"

namespace {

constexpr int kStations = 26 * 26;

std::string Callsign(int k) {
    k %= kStations;
    return std::string("Q2") + static_cast<char>('A' + k / 26) + static_cast<char>('A' + k % 26);
}

// Puts one digipeater after the source; the source's extension bit moves on to it.
void ViaDigipeater(Bytes& frame, const std::string& digipeater) {
    frame.insert(frame.begin() + kAddressLength, 7, 0);
    EncodeCallsign(digipeater, frame, kAddressLength);
    frame[kAddressLength - 1] &= 0xFE;
    frame[kAddressLength + 6] |= 0x01;
}

}  // namespace

std::string MonitoredMarker(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "#%07d#", n);
    return text;
}

Bytes MonitoredFrame(int n) {
    const std::string from = Callsign(n * 7);
    const std::string marker = MonitoredMarker(n);
    Bytes frame;
    switch (n % 4) {
        case 0:
            frame = Ax25("CQ", from, Marking::Command, 0x03, 0xF0,
                         "CQ CQ de " + from + " " + marker + " listening on the evening net");
            ViaDigipeater(frame, "Q2DIG-1");
            break;
        case 1:
            frame = Ax25("BEACON", from, Marking::Command, 0x03, 0xF0,
                         from + " station beacon " + marker + " QTH JO40 mailbox open");
            break;
        default: {
            const int ns = n % 8, nr = (n / 8) % 8;
            frame = Ax25(Callsign(n * 7 + 1), from, Marking::Command, IControl(nr, ns), 0xF0,
                         "Good evening, the signal is fine here " + marker + " over\r");
        }
    }
    return WrapKissFrame(frame);
}
