// The converse pane's colours (0x00BBGGRR) and text size.
#pragma once

#include <cstdint>

struct DisplayState {
    std::uint32_t ConverseBackColor = 16777215;
    std::uint32_t ConverseTextColor = 0;
    std::uint32_t ConverseReceiveColor = 16711680;
    std::uint32_t ConverseTransmitColor = 32768;
    float TerminalFontSize = 12;
};
