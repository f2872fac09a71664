// Reading and saving the link parameters: numbers through the typed readers'
// rules, each brought into its limits, the adaptation as "Yes" or "No", the
// send queue in KB.
#include "setup/link_settings.h"

#include <string>

#include "platform/text.h"
#include "setup/setting_number.h"
#include "setup/typed_settings.h"
#include "setup/user_setting_keys.h"
#include "station/station.h"

namespace {

template <typename Number>
Number ReadNumber(UserSettings& settings, std::string_view key, Number fallback, Number low,
                  Number high) {
    return ReadSettingNumber(settings, user_keys::kLink, key, fallback, low, high);
}

template <typename Number>
void SaveNumber(UserSettings& settings, std::string_view key, Number value) {
    settings.Save(user_keys::kLink, key, SettingNumberText(value));
}

}  // namespace

LinkParameters ReadLinkParameters(UserSettings& settings) {
    using namespace link_limits;
    const LinkParameters d;
    LinkParameters p;
    p.window = ReadNumber(settings, user_keys::kLinkWindow, d.window, kMinWindow, kMaxWindow);
    p.textField =
        ReadNumber(settings, user_keys::kLinkTextField, d.textField, kMinField, kMaxField);
    p.yappField =
        ReadNumber(settings, user_keys::kLinkYappField, d.yappField, kMinField, kMaxField);
    p.t1Seconds = ReadNumber(settings, user_keys::kLinkT1, d.t1Seconds, kMinT1, kMaxT1);
    p.n2 = ReadNumber(settings, user_keys::kLinkN2, d.n2, kMinN2, kMaxN2);
    p.adaptiveT1 =
        ToUpperAscii(settings.Get(user_keys::kLink, user_keys::kLinkAdaptiveT1, "No")) == "YES";
    p.t3Seconds = ReadNumber(settings, user_keys::kLinkT3, d.t3Seconds, kMinT3, kMaxT3);
    const int queueKB =
        ReadNumber(settings, user_keys::kLinkSendQueue, static_cast<int>(d.sendQueueBytes / 1024),
                   kMinSendQueueKB, kMaxSendQueueKB);
    p.sendQueueBytes = static_cast<std::size_t>(queueKB) * 1024;
    p.callerChannels = ReadNumber(settings, user_keys::kLinkCallerChannels, d.callerChannels,
                                  kMinCallerChannels, kMaxCallerChannels);
    return p;
}

void SaveLinkParameters(UserSettings& settings, const LinkParameters& p) {
    SaveNumber(settings, user_keys::kLinkWindow, p.window);
    SaveNumber(settings, user_keys::kLinkTextField, p.textField);
    SaveNumber(settings, user_keys::kLinkYappField, p.yappField);
    SaveNumber(settings, user_keys::kLinkT1, p.t1Seconds);
    SaveNumber(settings, user_keys::kLinkN2, p.n2);
    settings.Save(user_keys::kLink, user_keys::kLinkAdaptiveT1, p.adaptiveT1 ? "Yes" : "No");
    SaveNumber(settings, user_keys::kLinkT3, p.t3Seconds);
    SaveNumber(settings, user_keys::kLinkSendQueue, static_cast<int>(p.sendQueueBytes / 1024));
    SaveNumber(settings, user_keys::kLinkCallerChannels, p.callerChannels);
}

void LoadLinkParameters(Station& s) { s.links.parameters = ReadLinkParameters(s.userSettings()); }
