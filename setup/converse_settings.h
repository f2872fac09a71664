// How the converse pane's session text is written on the wire, and how many
// sessions the station holds at once, kept per user; the defaults are the
// system's Windows-1252 and one session.
#pragma once

#include "platform/text_encoding.h"
#include "platform/user_settings.h"

struct ConverseSettings {
    TextEncoding encoding = TextEncoding::Windows1252;
    int channels = 1;  // 1 to kMaxConverseChannels
};

inline constexpr int kMaxConverseChannels = 8;

// Any stored encoding but "UTF-8" reads as the default, and any channel count
// but a whole number from 1 to 8.
ConverseSettings ReadConverseSettings(UserSettings& settings);
void SaveConverseSettings(UserSettings& settings, const ConverseSettings& converse);
