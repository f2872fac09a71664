// Each choice is one key of its own section, "Yes" or "No" like the mailbox
// switch; a missing key or any other text reads as the choice's default.
#include "setup/operator_settings.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "setup/user_setting_keys.h"
#include "station/station.h"

namespace {
using Member = bool OperatorSettings::*;

constexpr std::array<std::pair<std::string_view, Member>, 6> kKeys{{
    {user_keys::kMonitorTimeStamps, &OperatorSettings::monitorTimeStamps},
    {user_keys::kHideSupervisory, &OperatorSettings::hideSupervisory},
    {user_keys::kOnlyThisStation, &OperatorSettings::onlyThisStation},
    {user_keys::kSessionLogs, &OperatorSettings::sessionLogs},
    {user_keys::kCallWindow, &OperatorSettings::callWindow},
    {user_keys::kCallSound, &OperatorSettings::callSound},
}};
}  // namespace

OperatorSettings ReadOperatorSettings(UserSettings& settings) {
    OperatorSettings choices;
    for (const auto& [key, member] : kKeys) {
        const std::string stored = settings.Get(user_keys::kOperator, key, "");
        if (EqualsIgnoreCase(stored, "Yes")) choices.*member = true;
        if (EqualsIgnoreCase(stored, "No")) choices.*member = false;
    }
    return choices;
}

void SaveOperatorSettings(UserSettings& settings, const OperatorSettings& choices) {
    for (const auto& [key, member] : kKeys)
        settings.Save(user_keys::kOperator, key, choices.*member ? "Yes" : "No");
}

void LoadOperatorSettings(Station& s) {
    s.operatorSettings = ReadOperatorSettings(s.userSettings());
}
