// DMs answer callers, and at most one a second goes to one source (callsign
// and SSID): a station calling in a loop, or a flood of SABMs, cannot make the
// station fill the channel with refusals.
#pragma once

#include <string>
#include <vector>

// Seconds after a DM to a source before another may go to it.
inline constexpr float kDmIntervalSeconds = 1.0f;

class DmPacing {
  public:
    // True, and the DM counted, when none went to source within the interval.
    bool MaySend(const std::string& source, float now);

  private:
    struct Sent {
        std::string source;
        float at;
    };
    // Only the DMs of the last interval: no more than the frames it can bring.
    std::vector<Sent> recent_;
};
