/*
 * Reads and saves the two YAPP receive limits in the user's "Yapp" section. Each read falls back
 * to the default-built struct's value and passes 0 and that limit's maximum as the bounds to
 * ReadSettingNumber.
 */
#include "setup/yapp_receive_settings.h"

#include "setup/setting_number.h"
#include "setup/user_setting_keys.h"

namespace {

std::int32_t ReadNumber(UserSettings& settings, std::string_view key, std::int32_t fallback,
                        std::int32_t high) {
    return ReadSettingNumber(settings, user_keys::kYapp, key, fallback, 0, high);
}

}  // namespace

YappReceiveLimits ReadYappReceiveLimits(UserSettings& settings) {
    using namespace yapp_receive_limits;
    // A default-built YappReceiveLimits supplies the fallbacks: 0 KB for the largest file and 50
    // MB of free space kept.
    const YappReceiveLimits d;
    return {ReadNumber(settings, user_keys::kYappLargestFile, d.largestFileKB, kMaxLargestFileKB),
            ReadNumber(settings, user_keys::kYappFreeSpaceKept, d.freeSpaceKeptMB,
                       kMaxFreeSpaceKeptMB)};
}

// Both values are written on every save, whether or not either one changed.
void SaveYappReceiveLimits(UserSettings& settings, const YappReceiveLimits& limits) {
    settings.Save(user_keys::kYapp, user_keys::kYappLargestFile,
                  SettingNumberText(limits.largestFileKB));
    settings.Save(user_keys::kYapp, user_keys::kYappFreeSpaceKept,
                  SettingNumberText(limits.freeSpaceKeptMB));
}
