// The operator's link parameters, taken when a connection starts: the AX.25
// version, the window, the longest information fields, T1, N2 and whether T1
// follows the measured round trip. The defaults are one frame in flight and a fixed 4 s T1. With
// them, the station's share for one caller, which the station reads when a
// call comes.
#pragma once

#include <cstddef>

namespace ax25 {
// T1: seconds to wait for an acknowledgement before polling; covers a 200-byte
// I-frame and its RR at 1200 baud with room for a busy channel.
inline constexpr float T1 = 4.0f;
// N2: polls without an answer before the link is declared failed.
inline constexpr int N2 = 10;
// T3: seconds a connected link may hear nothing before it is polled, so that a
// remote that vanished frees its channel.
inline constexpr float T3 = 300.0f;
}  // namespace ax25

// 2.0 only refuses a SABME with DM and calls with SABM; 2.2 when called answers
// a SABME with UA; 2.2 first calls with SABME too.
enum class Ax25Version { V20Only, V22WhenCalled, V22First };

struct LinkParameters {
    Ax25Version version = Ax25Version::V20Only;
    int window = 1;               // k: I-frames in flight, 1 to 7 (32 modulo 128)
    std::size_t textField = 200;  // longest information field of typed text
    std::size_t yappField = 128;  // longest information field of a YAPP segment
    float t1Seconds = ax25::T1;   // T1, and the first estimate when it adapts
    int n2 = ax25::N2;
    bool adaptiveT1 = false;     // T1 from the smoothed round-trip time
    // Bits per second on the air; 0: measured from the frames heard.
    int channelBitRate = 0;
    float t3Seconds = ax25::T3;  // 0: an idle link is never polled
    // Text a channel may hold unsent: a remote that stops acknowledging
    // cannot make the station's memory grow without end.
    std::size_t sendQueueBytes = 64 * 1024;
    // Incoming channels one base callsign may hold at once: by default one for
    // the operator and one for the mailbox.
    int callerChannels = 2;
    // Minutes an open carrier may bring no frame at all before the operator
    // is told; 0 never tells.
    int silentModemMinutes = 10;
};

namespace link_limits {
inline constexpr int kMinWindow = 1;
inline constexpr int kMaxWindow = 7;  // modulo-8 numbering
inline constexpr int kMaxExtendedWindow = 32;
inline constexpr std::size_t kMinField = 16;
inline constexpr std::size_t kMaxField = 256;  // of a 2.0 link
inline constexpr std::size_t kMaxExtendedField = 2048;
inline constexpr float kMinT1 = 1.0f;
inline constexpr float kMaxT1 = 30.0f;
inline constexpr int kMinN2 = 1;
inline constexpr int kMaxN2 = 30;
inline constexpr float kMinT3 = 0.0f;
inline constexpr float kMaxT3 = 3600.0f;
inline constexpr int kMinSendQueueKB = 1;
inline constexpr int kMaxSendQueueKB = 16384;
inline constexpr int kMinChannelBitRate = 0;
inline constexpr int kMaxChannelBitRate = 115200;
inline constexpr int kMinCallerChannels = 1;
inline constexpr int kMaxCallerChannels = 8;  // every channel
inline constexpr int kMinSilentModemMinutes = 0;
inline constexpr int kMaxSilentModemMinutes = 1440;  // a day
}  // namespace link_limits

// The settings' limits: a 2.0 link keeps its own when the link comes up.
inline constexpr int MaxWindow(Ax25Version v) {
    return v == Ax25Version::V20Only ? link_limits::kMaxWindow : link_limits::kMaxExtendedWindow;
}
inline constexpr std::size_t MaxField(Ax25Version v) {
    return v == Ax25Version::V20Only ? link_limits::kMaxField : link_limits::kMaxExtendedField;
}
