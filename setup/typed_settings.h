// Settings read as the values they stand for, with the readers' shared rules:
// the serial mode, the converse pane's colours and text size, and the personal
// mailbox switch. A stored text that is not a number reads as the default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/user_settings.h"

inline constexpr std::string_view kSerialModeKiss = "KISS";
inline constexpr std::string_view kSerialModeNormal = "NORMAL";

// "NORMAL" or "KISS" from "SerialMode.txt"; missing, empty or anything else is "KISS".
std::string ReadSerialModeSetting(const std::filesystem::path& programFolder);

// One of the four "TerminalColors" colour keys as a 0x00BBGGRR value.
std::uint32_t ReadColorSetting(UserSettings& settings, std::string_view key,
                               std::string_view defaultText);
void SaveColorSetting(UserSettings& settings, std::string_view key, std::uint32_t color);

// Points; a value not above 0, or not a number, is 12.
float ReadFontSizeSetting(UserSettings& settings);
void SaveFontSizeSetting(UserSettings& settings, float points);

bool PersonalMailboxEnabled(UserSettings& settings);
