// How the converse pane's session text is written on the wire, how many
// sessions the station holds at once and whether the compose box shows, kept
// per user; the defaults are the system's Windows-1252, one session and no
// compose box.
#pragma once

#include "platform/text_encoding.h"
#include "platform/user_settings.h"

struct ConverseSettings {
    TextEncoding encoding = TextEncoding::Windows1252;
    int channels = 1;  // 1 to kMaxConverseChannels
    bool composeBox = false;
};

inline constexpr int kMaxConverseChannels = 8;

// Any stored encoding but "UTF-8" reads as the default, any channel count but a
// whole number from 1 to 8, and any compose box but "Yes".
ConverseSettings ReadConverseSettings(UserSettings& settings);
void SaveConverseSettings(UserSettings& settings, const ConverseSettings& converse);
