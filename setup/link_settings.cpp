// Reading and saving the link parameters: the version as its text, numbers
// through the typed readers' rules, each brought into its limits, the adaptation as "Yes" or "No",
// the send queue in KB.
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

constexpr std::string_view kVersionTexts[] = {"2.0", "2.2 when called", "2.2 first"};

}  // namespace

std::string_view Ax25VersionText(Ax25Version version) {
    return kVersionTexts[static_cast<int>(version)];
}

Ax25Version ParseAx25Version(std::string_view text) {
    for (int i = 0; i < 3; ++i)
        if (text == kVersionTexts[i]) return static_cast<Ax25Version>(i);
    return Ax25Version::V20Only;
}

LinkParameters ReadLinkParameters(UserSettings& settings) {
    using namespace link_limits;
    const LinkParameters d;
    LinkParameters p;
    p.version = ParseAx25Version(settings.Get(user_keys::kLink, user_keys::kLinkVersion, ""));
    const std::size_t maxField = MaxField(p.version);
    p.window =
        ReadNumber(settings, user_keys::kLinkWindow, d.window, kMinWindow, MaxWindow(p.version));
    p.textField = ReadNumber(settings, user_keys::kLinkTextField, d.textField, kMinField, maxField);
    p.yappField = ReadNumber(settings, user_keys::kLinkYappField, d.yappField, kMinField, maxField);
    p.t1Seconds = ReadNumber(settings, user_keys::kLinkT1, d.t1Seconds, kMinT1, kMaxT1);
    p.n2 = ReadNumber(settings, user_keys::kLinkN2, d.n2, kMinN2, kMaxN2);
    p.adaptiveT1 =
        ToUpperAscii(settings.Get(user_keys::kLink, user_keys::kLinkAdaptiveT1, "No")) == "YES";
    p.channelBitRate = ReadNumber(settings, user_keys::kLinkChannelBitRate, d.channelBitRate,
                                  kMinChannelBitRate, kMaxChannelBitRate);
    p.t3Seconds = ReadNumber(settings, user_keys::kLinkT3, d.t3Seconds, kMinT3, kMaxT3);
    const int queueKB =
        ReadNumber(settings, user_keys::kLinkSendQueue, static_cast<int>(d.sendQueueBytes / 1024),
                   kMinSendQueueKB, kMaxSendQueueKB);
    p.sendQueueBytes = static_cast<std::size_t>(queueKB) * 1024;
    p.callerChannels = ReadNumber(settings, user_keys::kLinkCallerChannels, d.callerChannels,
                                  kMinCallerChannels, kMaxCallerChannels);
    p.silentModemMinutes =
        ReadNumber(settings, user_keys::kLinkSilentModemMinutes, d.silentModemMinutes,
                   kMinSilentModemMinutes, kMaxSilentModemMinutes);
    return p;
}

void SaveLinkParameters(UserSettings& settings, const LinkParameters& p) {
    settings.Save(user_keys::kLink, user_keys::kLinkVersion, Ax25VersionText(p.version));
    SaveNumber(settings, user_keys::kLinkWindow, p.window);
    SaveNumber(settings, user_keys::kLinkTextField, p.textField);
    SaveNumber(settings, user_keys::kLinkYappField, p.yappField);
    SaveNumber(settings, user_keys::kLinkT1, p.t1Seconds);
    SaveNumber(settings, user_keys::kLinkN2, p.n2);
    settings.Save(user_keys::kLink, user_keys::kLinkAdaptiveT1, p.adaptiveT1 ? "Yes" : "No");
    SaveNumber(settings, user_keys::kLinkChannelBitRate, p.channelBitRate);
    SaveNumber(settings, user_keys::kLinkT3, p.t3Seconds);
    SaveNumber(settings, user_keys::kLinkSendQueue, static_cast<int>(p.sendQueueBytes / 1024));
    SaveNumber(settings, user_keys::kLinkCallerChannels, p.callerChannels);
    SaveNumber(settings, user_keys::kLinkSilentModemMinutes, p.silentModemMinutes);
}

void LoadLinkParameters(Station& s) { s.links.parameters = ReadLinkParameters(s.userSettings()); }
