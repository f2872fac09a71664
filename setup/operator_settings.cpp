// Each choice is one key of its own section, "Yes" or "No" like the mailbox
// switch; anything but "Yes" reads as off.
#include "setup/operator_settings.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "setup/user_setting_keys.h"

namespace {
using Member = bool OperatorSettings::*;

constexpr std::array<std::pair<std::string_view, Member>, 5> kKeys{{
    {user_keys::kMonitorTimeStamps, &OperatorSettings::monitorTimeStamps},
    {user_keys::kHideSupervisory, &OperatorSettings::hideSupervisory},
    {user_keys::kOnlyThisStation, &OperatorSettings::onlyThisStation},
    {user_keys::kSessionLogs, &OperatorSettings::sessionLogs},
    {user_keys::kCallSound, &OperatorSettings::callSound},
}};
}  // namespace

OperatorSettings ReadOperatorSettings(UserSettings& settings) {
    OperatorSettings choices;
    for (const auto& [key, member] : kKeys)
        choices.*member = EqualsIgnoreCase(settings.Get(user_keys::kOperator, key, "No"), "Yes");
    return choices;
}

void SaveOperatorSettings(UserSettings& settings, const OperatorSettings& choices) {
    for (const auto& [key, member] : kKeys)
        settings.Save(user_keys::kOperator, key, choices.*member ? "Yes" : "No");
}
