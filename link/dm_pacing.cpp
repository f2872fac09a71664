#include "link/dm_pacing.h"

#include <algorithm>

#include "link/service_tick.h"

bool DmPacing::MaySend(const std::string& source, float now) {
    std::erase_if(recent_,
                  [&](const Sent& s) { return ElapsedSeconds(s.at, now) >= kDmIntervalSeconds; });
    if (std::ranges::any_of(recent_, [&](const Sent& s) { return s.source == source; }))
        return false;
    recent_.push_back({source, now});
    return true;
}
