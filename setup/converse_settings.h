// How the converse pane's session text is written on the wire, kept per user;
// the default is the system's Windows-1252.
#pragma once

#include "platform/text_encoding.h"
#include "platform/user_settings.h"

struct ConverseSettings {
    TextEncoding encoding = TextEncoding::Windows1252;
};

// Any stored value but "UTF-8" reads as the default.
ConverseSettings ReadConverseSettings(UserSettings& settings);
void SaveConverseSettings(UserSettings& settings, const ConverseSettings& converse);
