// The "Converse" section: the encoding's name, "Windows-1252" or "UTF-8", the
// number of channels and "Yes" or "No" for the compose box.
#include "setup/converse_settings.h"

#include "platform/text.h"
#include "setup/user_setting_keys.h"
#include "setup/yes_no_setting.h"

namespace {
constexpr std::string_view kUtf8 = "UTF-8";
constexpr std::string_view kWindows1252 = "Windows-1252";

int StoredChannelCount(const std::string& stored) {
    const std::string_view text = TrimBlanks(stored);
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxConverseChannels) return 1;
    return text[0] - '0';
}

}  // namespace

ConverseSettings ReadConverseSettings(UserSettings& settings) {
    const std::string stored = settings.Get(user_keys::kConverse, user_keys::kConverseEncoding, "");
    const bool utf8 = EqualsIgnoreCase(TrimBlanks(stored), kUtf8);
    return {.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252,
            .channels = StoredChannelCount(
                settings.Get(user_keys::kConverse, user_keys::kConverseChannels, "")),
            .composeBox = ReadYesNo(settings, user_keys::kConverse, user_keys::kConverseComposeBox)};
}

void SaveConverseSettings(UserSettings& settings, const ConverseSettings& converse) {
    settings.Save(user_keys::kConverse, user_keys::kConverseEncoding,
                  converse.encoding == TextEncoding::Utf8 ? kUtf8 : kWindows1252);
    settings.Save(user_keys::kConverse, user_keys::kConverseChannels,
                  std::to_string(converse.channels));
    SaveYesNo(settings, user_keys::kConverse, user_keys::kConverseComposeBox, converse.composeBox);
}
