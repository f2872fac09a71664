#include "setup/macro_settings.h"

#include "platform/text.h"
#include "setup/user_setting_keys.h"

std::string MacroKeyName(int key) { return "F" + std::to_string(key + 1); }

MacroSettings ReadMacroSettings(UserSettings& settings) {
    using namespace user_keys;
    MacroSettings m;
    for (int key = 0; key < kMacroKeys; ++key)
        m.texts[key] = settings.Get(kMacros, MacroKeyName(key), "");
    m.greetCallers =
        EqualsIgnoreCase(settings.Get(kMacros, kGreetCallers, user_defaults::kGreetCallers), "Yes");
    m.greeting = settings.Get(kMacros, kGreeting, user_defaults::kGreeting);
    return m;
}

void SaveMacroSettings(UserSettings& settings, const MacroSettings& m) {
    using namespace user_keys;
    for (int key = 0; key < kMacroKeys; ++key)
        settings.Save(kMacros, MacroKeyName(key), m.texts[key]);
    settings.Save(kMacros, kGreetCallers, m.greetCallers ? "Yes" : "No");
    settings.Save(kMacros, kGreeting, m.greeting);
}
