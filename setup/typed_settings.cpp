// The readers' rules for typed settings: trimming, upper-casing, numbers and
// their defaults, kept in one place for every window that reads them.
#include "setup/typed_settings.h"

#include <charconv>

#include "platform/text.h"
#include "setup/setting_number.h"
#include "setup/settings_store.h"
#include "setup/user_setting_keys.h"

namespace {

constexpr float kDefaultFontSize = 12;

std::string Get(UserSettings& settings, std::string_view key, std::string_view defaultText) {
    return settings.Get(user_keys::kTerminalColors, key, defaultText);
}

}  // namespace

std::string ReadSerialModeSetting(const std::filesystem::path& programFolder) {
    const auto read =
        ReadSettingValue(SettingsPath(programFolder, settings_files::kSerialMode), ReadForm::Line);
    const std::string mode = ToUpperAscii(TrimBlanks(read.value));
    return std::string(mode == kSerialModeNormal ? kSerialModeNormal : kSerialModeKiss);
}

std::uint32_t ReadColorSetting(UserSettings& settings, std::string_view key,
                               std::string_view defaultText) {
    constexpr std::int64_t kWhite = 0xFFFFFF;
    const auto color = ParseSettingNumber<std::int64_t>(Get(settings, key, defaultText));
    if (color && *color >= 0 && *color <= kWhite) return static_cast<std::uint32_t>(*color);
    return ParseSettingNumber<std::uint32_t>(defaultText).value_or(0);
}

void SaveColorSetting(UserSettings& settings, std::string_view key, std::uint32_t color) {
    settings.Save(user_keys::kTerminalColors, key, std::to_string(color));
}

float ReadFontSizeSetting(UserSettings& settings) {
    const auto size =
        ParseSettingNumber<float>(Get(settings, user_keys::kFontSize, user_defaults::kFontSize));
    return size && *size > 0 ? *size : kDefaultFontSize;
}

void SaveFontSizeSetting(UserSettings& settings, float points) {
    // Shortest text that reads back as the same size: "12", "10.5".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, points);
    settings.Save(user_keys::kTerminalColors, user_keys::kFontSize,
                  std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

bool PersonalMailboxEnabled(UserSettings& settings) {
    const std::string value = settings.Get(user_keys::kPersonalMailbox, user_keys::kEnabled,
                                           user_defaults::kMailboxEnabled);
    return ToUpperAscii(value) == "YES";
}
