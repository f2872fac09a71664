// The operator's macros in the per-user store (section "Macros"): one text per
// function key, several lines allowed, and the greeting a calling station gets
// when the operator has switched it on.
#pragma once

#include <array>
#include <string>

#include "platform/user_settings.h"

inline constexpr int kMacroKeys = 12;  // F1 to F12

struct MacroSettings {
    std::array<std::string, kMacroKeys> texts;  // lines parted by LF
    bool greetCallers = false;
    std::string greeting;
};

// "F1" for key 0.
std::string MacroKeyName(int key);
MacroSettings ReadMacroSettings(UserSettings& settings);
void SaveMacroSettings(UserSettings& settings, const MacroSettings& macros);
