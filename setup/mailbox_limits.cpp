#include "setup/mailbox_limits.h"

#include "setup/setting_number.h"
#include "setup/user_setting_keys.h"

namespace {

std::int32_t ReadNumber(UserSettings& settings, std::string_view key, std::int32_t fallback,
                        std::int32_t low, std::int32_t high) {
    return ReadSettingNumber(settings, user_keys::kPersonalMailbox, key, fallback, low, high);
}

void SaveNumber(UserSettings& settings, std::string_view key, std::int32_t value) {
    settings.Save(user_keys::kPersonalMailbox, key, SettingNumberText(value));
}

}  // namespace

MailboxLimits ReadMailboxLimits(UserSettings& settings) {
    using namespace mailbox_limits;
    using namespace user_keys;
    const MailboxLimits d;
    return {
        ReadNumber(settings, kMailboxIdleMinutes, d.idleMinutes, 0, kMaxIdleMinutes),
        ReadNumber(settings, kMailboxLargestMessage, d.largestMessageKB, kMinLargestMessageKB,
                   kMaxLargestMessageKB),
        ReadNumber(settings, kMailboxMostMessages, d.mostMessages, 0, kMaxMostMessages),
        ReadNumber(settings, kMailboxLargestFolder, d.largestFolderMB, 0, kMaxLargestFolderMB),
    };
}

void SaveMailboxLimits(UserSettings& settings, const MailboxLimits& limits) {
    using namespace user_keys;
    SaveNumber(settings, kMailboxIdleMinutes, limits.idleMinutes);
    SaveNumber(settings, kMailboxLargestMessage, limits.largestMessageKB);
    SaveNumber(settings, kMailboxMostMessages, limits.mostMessages);
    SaveNumber(settings, kMailboxLargestFolder, limits.largestFolderMB);
}
