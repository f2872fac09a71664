// How large a received YAPP file may be, kept per user (section "Yapp"): the
// largest file taken, in KB (0: no limit beyond the disk), and the free space
// in MB a receive never eats into. A missing value, or one that is not a
// whole number, reads as its default; a number out of range is brought to
// the nearest limit.
#pragma once

#include <cstdint>

#include "platform/user_settings.h"

struct YappReceiveLimits {
    std::int32_t largestFileKB = 0;
    std::int32_t freeSpaceKeptMB = 50;
};

namespace yapp_receive_limits {
// A YAPP size is a 32-bit count of bytes.
inline constexpr std::int32_t kMaxLargestFileKB = 2097151;
inline constexpr std::int32_t kMaxFreeSpaceKeptMB = 1000000;
}  // namespace yapp_receive_limits

YappReceiveLimits ReadYappReceiveLimits(UserSettings& settings);
void SaveYappReceiveLimits(UserSettings& settings, const YappReceiveLimits& limits);
