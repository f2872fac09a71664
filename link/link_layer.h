// The station's links and what they share: the receive buffer, the station's
// callsign, the link parameters each session takes as it starts, the carrier
// its frames go out on, the time, and the receiver of every report upward.
// Every link operation takes this layer and the link it acts on; the layer
// knows nothing of what rides on its links.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/carrier_traffic.h"
#include "link/dm_pacing.h"
#include "link/kiss_buffer.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/link_parameters.h"
#include "platform/carrier_choice.h"
#include "platform/held_clock.h"
#include "platform/kiss_carrier.h"
#include "platform/output.h"

inline constexpr int kMaxChannels = 8;

struct ServiceTickState {
    std::int32_t LastKissRxCount = 0;
    float LastKissRxChange = 0;
};

class LinkLayer {
  public:
    LinkLayer(HeldClock& clock, KissCarrier& carrier, Output& output, LinkEvents& events)
        : clock_(&clock), carrier_(&carrier), output_(&output), events_(&events) {
        for (int i = 0; i < kMaxChannels; ++i) links[i].Channel = i;
    }
    LinkLayer(const LinkLayer&) = delete;
    LinkLayer& operator=(const LinkLayer&) = delete;

    HeldClock& clock() { return *clock_; }
    KissCarrier& carrier() { return *carrier_; }
    LinkEvents& events() { return *events_; }
    void ReportTo(LinkEvents& events) { events_ = &events; }
    // The pane, status and new-text mark of the link's own channel.
    ChannelOutput out(const Link& link) { return {*output_, link.Channel}; }
    Output& out() { return *output_; }

    Link& operator[](int channel) { return links[channel]; }
    const Link& operator[](int channel) const { return links[channel]; }

    std::array<Link, kMaxChannels> links;
    int Count = 1;           // channels in use, 1 to kMaxChannels
    std::string MyCallsign;  // the station's, on every channel
    // The operator's link parameters as last loaded; each session takes them as it starts.
    LinkParameters parameters;
    Transport transport = Transport::None;  // the carrier the frames go out on
    KissBuffer kiss;
    CarrierTraffic traffic;  // of the carrier open now
    DmPacing dmPacing;       // every DM answers a caller
    ServiceTickState tick;
    bool Processing = false;  // a KISS buffer pass is running

  private:
    HeldClock* clock_;
    KissCarrier* carrier_;
    Output* output_;
    LinkEvents* events_;
};

// The parameters a link's session takes: a call of ours may bring its own.
inline const LinkParameters& SessionParameters(const LinkLayer& layer, const Link& link) {
    return link.CallParameters && !link.Incoming ? *link.CallParameters : layer.parameters;
}
