// What the open carrier has carried: frames received and sent, when a frame
// was last heard, and our own frames that came back. A modem or radio that
// echoes every transmission hands our frames back byte for byte; such a copy
// is counted as an echo, is never acted on, and is no sign of life.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/bytes.h"

class LinkLayer;

struct SentFrameCopy {
    Bytes frame;
    float sentAt = 0;
};

struct CarrierTraffic {
    std::int64_t FramesReceived = 0;  // echoes not included
    std::int64_t FramesSent = 0;
    std::int64_t EchoesHeard = 0;
    bool HeardAny = false;
    float LastHeard = 0;                     // time of day of the latest frame received
    bool Opened = false;                     // counted since a carrier opened
    float OpenedAt = 0;                      // time of day the carrier opened
    std::deque<SentFrameCopy> recentlySent;  // newest last
};

// An echo arrives within this of its sending, or is taken as a frame of its own.
inline constexpr float kEchoWindowSeconds = 10.0f;

// A fresh carrier starts from nothing.
void ResetCarrierTraffic(LinkLayer& layer);
void CountFrameSent(LinkLayer& layer, const Bytes& ax25);
// Counts a received frame; true when it is one of our own sent frames heard back.
bool CountFrameReceived(LinkLayer& layer, const Bytes& ax25);
