// A switch kept as "Yes" or "No". Any letter case and blanks around it read
// alike; anything else but "Yes" reads as off.
#pragma once

#include <string_view>

#include "platform/user_settings.h"

bool ReadYesNo(UserSettings& settings, std::string_view section, std::string_view key);
void SaveYesNo(UserSettings& settings, std::string_view section, std::string_view key, bool on);
