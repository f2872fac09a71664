#include "link/channel_air_time.h"

#include "link/link.h"

namespace {

// Too long a guess costs a wait; too short a one answers or polls a slower
// channel's transmission before its end.
constexpr float kUnmeasuredOctetSeconds = 8.0f / 1200;
// HDLC bit stuffing lengthens a frame by up to a fifth.
constexpr float kStuffing = 1.2f;

}  // namespace

float ChannelOctetSeconds(const Link& c) {
    if (c.Parameters.channelBitRate > 0) return 8.0f / static_cast<float>(c.Parameters.channelBitRate);
    if (c.OctetAirTime > 0) return c.OctetAirTime;
    // A sender hears no run of the remote's frames to measure, but no round
    // trip is shorter than its frames' air time: one quicker than the slowest
    // channel's shows a faster channel, and bounds its rate from below.
    if (c.OctetRoundTripTimed && c.OctetRoundTrip < kUnmeasuredOctetSeconds)
        return c.OctetRoundTrip;
    return 0;
}

float AirSeconds(const Link& c, std::size_t octets) {
    const float perOctet = ChannelOctetSeconds(c);
    return (perOctet > 0 ? perOctet : kUnmeasuredOctetSeconds) * kStuffing *
           static_cast<float>(octets);
}
