// Acknowledgement of received I-frames. A KISS modem reports no carrier, so
// the end of the remote's transmission is inferred: frames of one transmission
// follow one another at their air time, and a pause of one largest frame's air
// time means none is on its way. The rate and the remote's habit are learned
// from the frames themselves and kept in the connection's record.
#include "link/received_acknowledgement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "link/channel_air_time.h"
#include "link/information_transfer.h"
#include "link/link_layer.h"
#include "link/retransmission.h"
#include "link/service_tick.h"

namespace {

// Spacing quicker than this is two frames taken from one read of the carrier,
// not air time.
constexpr float kQuickestOctetAirTime = 8.0f / 38400;
// Frames of one transmission follow one another this evenly, per octet.
constexpr float kSteadySpacing = 0.1f;
float Now(LinkLayer& layer) { return layer.clock().Seconds(); }

int TakenUnacknowledged(const Link& c) {
    return SequenceDistance(c.RecvSeq, c.AckedRecvSeq, c.modulo);
}

bool WindowFull(const Link& c) {
    return TakenUnacknowledged(c) >= std::min(c.MaxOutstanding, c.RemoteWindow);
}

}  // namespace

void NoteIFrameArrival(LinkLayer& layer, Link& link, std::size_t infoLength) {
    auto& c = link;
    const float now = Now(layer);
    const float seconds = ElapsedSeconds(c.LastIFrameArrival, now);
    const bool measurable = c.LastIFrameArrival >= 0 && seconds < AcknowledgementDelay(c);
    c.LastIFrameArrival = now;
    c.LargestReceivedField = std::max(c.LargestReceivedField, infoLength);
    // Every frame that follows another with nothing sent by us between them
    // measures the rate, whether or not our RR waits: a remote that fills our
    // window is answered at once, and its frames still show how fast they come.
    if (!measurable) return;
    const float sample =
        seconds / static_cast<float>(FrameOctets(c.SessionAddress.size(), infoLength));
    if (sample < kQuickestOctetAirTime) return;
    const float previous = std::exchange(c.LastOctetSample, sample);
    if (c.OctetAirTime <= 0) {
        c.OctetAirTime = sample;
        return;
    }
    // A frame handed over late shortens the next one's spacing: a quicker rate
    // is taken only from two spacings that agree, so one short one cannot make
    // every frame after it look like the end of a transmission.
    if (std::abs(sample - previous) > kSteadySpacing * previous) return;
    c.OctetAirTime = std::min(c.OctetAirTime, std::max(sample, previous));
}

void NoteNrSent(Link& c) {
    c.AckPending = false;
    c.AckedRecvSeq = static_cast<int>(c.RecvSeq);
    // The remote's next frame may answer ours: its spacing from the last is no air time.
    c.LastIFrameArrival = -1;
    c.LastOctetSample = 0;
}

void AcknowledgeAtOnce(LinkLayer& layer, Link& link) {
    if (link.PollPending) return SendRR_KISS(layer, link, true, true);
    SendRR_KISS(layer, link, false, false);
}

void AcknowledgeReceived(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (c.MaxOutstanding <= 1 || c.PollPending || WindowFull(c))
        return AcknowledgeAtOnce(layer, link);
    // The wait runs from the latest frame: a burst still arriving is not yet answered.
    c.AckPendingSince = Now(layer);
    c.AckPending = true;
}

float AcknowledgementDelay(const Link& c) {
    // Too long a wait costs a remote that sends one frame at a time a single
    // wait, after which its window is known.
    return AirSeconds(c, FrameOctets(c.SessionAddress.size(),
                                     std::max(link_limits::kMaxField, c.LargestReceivedField)));
}

void CheckAcknowledgementDelay(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.SessionActive || !c.AckPending) return;
    if (ElapsedSeconds(c.AckPendingSince, Now(layer)) < AcknowledgementDelay(c)) return;
    // The remote has stopped: what it sent since our last N(R) is what it
    // sends before it waits for us.
    c.RemoteWindow = static_cast<std::int16_t>(std::max(1, TakenUnacknowledged(c)));
    SendRR_KISS(layer, link, false, false);
}
