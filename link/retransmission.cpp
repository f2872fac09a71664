// Retransmission of unacknowledged I-frames. Every I-frame the station sends,
// text and YAPP packets alike, passes through SendInformation, so one store
// covers them all: it holds exactly the frames from V(A) to V(S), and the
// outstanding count is its size.
#include "link/retransmission.h"

#include <algorithm>

#include "link/ax25_codec.h"
#include "link/channel_air_time.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/received_acknowledgement.h"
#include "link/service_tick.h"

namespace {

// The adaptive T1 never goes below a few service ticks, so a prompt RR still
// arrives in time on a fast channel.
constexpr float kMinAdaptiveT1 = 0.5f;
// Steps enough to take the shortest estimate to the 30 s ceiling.
constexpr std::int16_t kMaxT1Steps = 60;
// Beyond the air time of its frames, a round trip holds both ends keying up
// and the remote's turn from hearing to answering.
constexpr float kTurnaroundSeconds = 0.5f;

void TransmitIFrame(LinkLayer& layer, Link& link, int ns, const Bytes& info, bool poll) {
    auto& c = link;
    Bytes frame = BuildFrame(c.SessionAddress, Marking::Command,
                             IControlField(c.modulo, ns, c.RecvSeq, poll));
    frame.push_back(kPidNoLayer3);
    frame.insert(frame.end(), info.begin(), info.end());
    SendKissAx25(layer, frame);
    NoteNrSent(c);
    c.FlightOctets += FrameOctets(c.SessionAddress.size(), info.size());
}

// timesRoundTrip: the acknowledgement of what is in flight now measures the round trip.
void StartT1(LinkLayer& layer, Link& link, bool timesRoundTrip) {
    link.T1Running = true;
    link.T1StartTime = layer.clock().Seconds();
    link.T1Held = 0;
    link.FlightOctets = 0;
    link.RoundTripSample = timesRoundTrip;
}

// T1's running time, less the time it was held.
float T1Elapsed(LinkLayer& layer, const Link& c) {
    return ElapsedSeconds(c.T1StartTime, layer.clock().Seconds()) - c.T1Held;
}

// The oldest `frames` kept frames.
std::size_t OctetsKept(const Link& c, std::size_t frames) {
    std::size_t octets = 0;
    for (std::size_t i = 0; i < frames; ++i)
        octets += FrameOctets(c.SessionAddress.size(), c.Unacknowledged[i].info.size());
    return octets;
}

void CountOutstanding(Link& c) {
    c.OutstandingCount = static_cast<std::int16_t>(c.Unacknowledged.size());
}

// The AX.25 2.2 smoothing, seven parts of the old estimate and one of the new
// sample, for a round trip that shrinks. A longer one is taken at once: a
// channel grown busier would otherwise draw a poll for every round trip until
// the average caught up.
void SampleRoundTrip(LinkLayer& layer, Link& link, std::size_t ackedOctets) {
    auto& c = link;
    if (!c.Parameters.adaptiveT1 || !c.RoundTripSample || c.RetryCount > 0) return;
    const float roundTrip = T1Elapsed(layer, c);
    c.OctetRoundTrip = std::min(c.OctetRoundTrip, roundTrip / static_cast<float>(ackedOctets));
    c.OctetRoundTripTimed = true;
    // Once the rate is known the frames' own air time is reckoned apart
    // (CurrentT1); a round trip may itself be what first shows the rate.
    const float sample = std::max(
        0.0f, roundTrip - ChannelOctetSeconds(c) * static_cast<float>(ackedOctets));
    c.SmoothedRoundTrip = std::max(sample, (7 * c.SmoothedRoundTrip + sample) / 8);
    c.T1Backoff = 0;
}

void TransmitNew(LinkLayer& layer, Link& link, const Bytes& info, bool lastOfBurst) {
    auto& c = link;
    c.Unacknowledged.push_back({c.SendSeq, info});
    CountOutstanding(c);
    const bool fillsWindow = c.OutstandingCount == c.MaxOutstanding;
    if (!c.T1Running) StartT1(layer, link, true);
    TransmitIFrame(layer, link, c.SendSeq, info,
                   c.MaxOutstanding > 1 && (fillsWindow || lastOfBurst));
    c.SendSeq = c.SendSeq + 1;
}


void FailLink(LinkLayer& layer, Link& link) {
    const std::string remote = link.RemoteCallsign;
    ResetSession(layer, link);
    layer.out(link).AppendConverseText("\r\n*** Link failed - no answer from " + remote + "\r\n");
    AppendPrompt(layer, link);
    layer.out(link).ShowStatus("Ready");
}

}  // namespace

std::size_t FrameOctets(std::size_t addressLength, std::size_t infoLength) {
    return addressLength + 4 + infoLength;
}

void TakeLinkParameters(LinkLayer& layer, Link& link) {
    auto& c = link;
    c.Parameters = SessionParameters(layer, link);
    if (c.modulo == Modulo::Eight) {
        auto& p = c.Parameters;
        p.window = std::min(p.window, link_limits::kMaxWindow);
        p.textField = std::min(p.textField, link_limits::kMaxField);
        p.yappField = std::min(p.yappField, link_limits::kMaxField);
    }
    c.MaxOutstanding = c.RemoteWindow = static_cast<std::int16_t>(c.Parameters.window);
    c.OctetRoundTripTimed = false;
    c.SmoothedRoundTrip = c.Parameters.t1Seconds / 2;
    // A set rate gives the first estimate: the answer's air time and the turnaround.
    if (ChannelOctetSeconds(c) > 0)
        c.SmoothedRoundTrip =
            AirSeconds(c, FrameOctets(c.SessionAddress.size(), 0)) + kTurnaroundSeconds;
    // The set T1 is meant for one frame of text without a path and its answer.
    c.OctetRoundTrip = c.SmoothedRoundTrip /
                       static_cast<float>(FrameOctets(kAddressLength, c.Parameters.textField));
}

// No new frame goes while our poll awaits its answer: the frames sent again
// from the answer's N(R) are then exactly the ones the remote lacks. None
// goes before our XID is answered either: the answer may change the fields.
bool LinkWindowOpen(const Link& link) {
    return link.OutstandingCount < link.MaxOutstanding && !link.TimerRecovery &&
           !link.XidPending;
}

void SendHeldInformation(LinkLayer& layer, Link& link) {
    auto& c = link;
    while (!c.HeldInformation.empty() && LinkWindowOpen(link)) {
        const Bytes info = std::move(c.HeldInformation.front());
        c.HeldInformation.pop_front();
        TransmitNew(layer, link, info, false);
    }
}

void SendInformation(LinkLayer& layer, Link& link, const Bytes& info, bool lastOfBurst) {
    auto& c = link;
    if (!c.SessionActive) return;
    if (!c.HeldInformation.empty() || !LinkWindowOpen(link))
        return c.HeldInformation.push_back(info);
    TransmitNew(layer, link, info, lastOfBurst);
}

bool AcknowledgeUpTo(LinkLayer& layer, Link& link, int nr) {
    auto& c = link;
    const auto acked = static_cast<std::size_t>(SequenceDistance(nr, c.AckSeq, c.modulo));
    if (acked > c.Unacknowledged.size()) return false;
    if (acked == 0) return true;
    SampleRoundTrip(layer, link, OctetsKept(c, acked));
    c.AckSeq = nr;
    c.Unacknowledged.erase(c.Unacknowledged.begin(), c.Unacknowledged.begin() + acked);
    CountOutstanding(c);
    c.RetryCount = 0;
    if (!c.Unacknowledged.empty()) {
        StartT1(layer, link, false);
    } else {
        c.T1Running = c.TimerRecovery = false;
    }
    SendHeldInformation(layer, link);
    return true;
}

void ResendUnacknowledged(LinkLayer& layer, Link& link, bool lastOfBurst) {
    auto& c = link;
    if (c.Unacknowledged.empty()) return SendHeldInformation(layer, link);
    const bool fillsWindow = c.OutstandingCount == c.MaxOutstanding;
    const bool pollLast = c.MaxOutstanding > 1 && (fillsWindow || lastOfBurst);
    StartT1(layer, link, false);
    for (const auto& kept : c.Unacknowledged)
        TransmitIFrame(layer, link, kept.ns, kept.info,
                       pollLast && &kept == &c.Unacknowledged.back());
    SendHeldInformation(layer, link);
}

void ResendRequested(LinkLayer& layer, Link& link, const std::vector<int>& requested) {
    auto& c = link;
    std::vector<const UnacknowledgedIFrame*> resend;
    for (const int ns : requested) {
        const auto kept = std::find_if(c.Unacknowledged.begin(), c.Unacknowledged.end(),
                                       [ns](const UnacknowledgedIFrame& k) { return k.ns == ns; });
        if (kept != c.Unacknowledged.end()) resend.push_back(&*kept);
    }
    if (!resend.empty()) StartT1(layer, link, false);
    for (const UnacknowledgedIFrame* kept : resend)
        TransmitIFrame(layer, link, kept->ns, kept->info, false);
    SendHeldInformation(layer, link);
}

void LeaveTimerRecovery(Link& link) {
    link.TimerRecovery = false;
    link.RetryCount = 0;
    // An idle link's poll is answered: T1 has nothing left to time.
    if (link.Unacknowledged.empty()) link.T1Running = false;
}

void HoldT1ForOtherStation(LinkLayer& layer, Link& link, std::size_t octets) {
    if (!link.T1Running) return;
    // Frames taken from one read arrive together; their air time went before.
    const float running = ElapsedSeconds(link.T1StartTime, layer.clock().Seconds());
    link.T1Held = std::min(link.T1Held + AirSeconds(link, octets), running);
}

void NoteConnectionHeard(LinkLayer& layer, Link& link) {
    link.LastHeardTime = layer.clock().Seconds();
}

float CurrentT1(const Link& c) {
    if (!c.Parameters.adaptiveT1) return c.Parameters.t1Seconds;
    // A poll is short, and the frames it asks about went out long ago.
    const std::size_t octets = c.TimerRecovery ? 0 : c.FlightOctets;
    // At a known rate the frames' air time is certain and only the rest varies.
    const float estimate =
        ChannelOctetSeconds(c) > 0
            ? AirSeconds(c, octets) + 2 * c.SmoothedRoundTrip
            : 2 * std::max(c.SmoothedRoundTrip, c.OctetRoundTrip * static_cast<float>(octets));
    const float base = std::clamp(estimate, kMinAdaptiveT1, link_limits::kMaxT1);
    return std::min(base * static_cast<float>(1 + c.T1Backoff), link_limits::kMaxT1);
}

void CheckT1Timeout(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.SessionActive || c.DisconnectPending || !c.T1Running) return;
    if (T1Elapsed(layer, c) < CurrentT1(c)) return;
    if (c.RetryCount >= c.Parameters.n2) return FailLink(layer, link);
    ++c.RetryCount;
    if (c.T1Backoff < kMaxT1Steps) ++c.T1Backoff;
    c.TimerRecovery = true;
    SendRR_KISS(layer, link, true, false);
    StartT1(layer, link, false);
}

// The poll counts as the first of the N2 that T1 then repeats.
void CheckT3Timeout(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (!c.SessionActive || c.DisconnectPending || c.T1Running) return;
    if (c.Parameters.t3Seconds <= 0) return;
    if (ElapsedSeconds(c.LastHeardTime, layer.clock().Seconds()) < c.Parameters.t3Seconds) return;
    c.RetryCount = 1;
    c.TimerRecovery = true;
    SendRR_KISS(layer, link, true, false);
    StartT1(layer, link, false);
}
