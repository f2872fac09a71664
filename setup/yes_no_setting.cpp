/*
 * Reads a Yes/No switch, with a missing key taken as "No", and saves it back as exactly "Yes" or
 * "No".
 */
#include "setup/yes_no_setting.h"

#include "platform/text.h"

bool ReadYesNo(UserSettings& settings, std::string_view section, std::string_view key) {
    return EqualsIgnoreCase(TrimBlanks(settings.Get(section, key, "No")), "Yes");
}

void SaveYesNo(UserSettings& settings, std::string_view section, std::string_view key, bool on) {
    settings.Save(section, key, on ? "Yes" : "No");
}
