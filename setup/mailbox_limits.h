// What the personal mailbox allows a caller, kept per user (section
// "PersonalMailbox"): the minutes a caller may stay without a line (0: no
// end), the largest message in KB, and what the folder holds at most, in
// messages and in MB (0: no limit). A missing value, or one that is not a
// whole number, reads as its default; a number out of range is brought to the
// nearest limit.
#pragma once

#include <cstdint>

#include "platform/user_settings.h"

struct MailboxLimits {
    std::int32_t idleMinutes = 10;
    std::int32_t largestMessageKB = 32;
    std::int32_t mostMessages = 200;
    std::int32_t largestFolderMB = 10;
};

namespace mailbox_limits {
inline constexpr std::int32_t kMaxIdleMinutes = 720;  // the clock folds time into one day
// A message is held in memory while it is entered, so it always has a limit.
inline constexpr std::int32_t kMinLargestMessageKB = 1;
inline constexpr std::int32_t kMaxLargestMessageKB = 65536;
inline constexpr std::int32_t kMaxMostMessages = 100000;
inline constexpr std::int32_t kMaxLargestFolderMB = 1000000;
}  // namespace mailbox_limits

MailboxLimits ReadMailboxLimits(UserSettings& settings);
void SaveMailboxLimits(UserSettings& settings, const MailboxLimits& limits);
