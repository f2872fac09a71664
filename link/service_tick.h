// The link layer's tick, run within the station's service tick: the link
// layer's only clock. It processes the receive buffer as soon as a frame in it
// is complete (or after a moment of quiet), drives each link's SABM, DISC and
// T1 time-outs and sends queued text.
#pragma once

#include "platform/bytes.h"

class LinkLayer;

// Seconds from start to now, both times of day; wraps at midnight.
float ElapsedSeconds(float start, float now);

// The receive buffer's quiet time before the tick processes it without a
// complete frame in it (to clear stray bytes).
inline constexpr float kKissQuietSeconds = 0.05f;

// One KISS buffer pass under Processing: skipped when a pass is already
// running; the flag is cleared however the pass ends, and a failure inside it
// goes no further. True when a pass ran.
bool RunKissPass(LinkLayer& layer);

// Carrier bytes as they arrive: appended in slices the receive buffer can hold,
// a pass after each, so a burst larger than the buffer's bound loses no frame.
// While a pass is already running the bytes can only wait, within the bound.
void ReceiveKissBytes(LinkLayer& layer, const Bytes& bytes);

void LinkTick(LinkLayer& layer);
