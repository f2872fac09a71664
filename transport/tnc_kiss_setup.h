// "Set TNC to KISS": the command sequence that puts a hardware TNC on the open
// serial port into KISS mode, with its pauses, the receive side kept quiet
// meanwhile, and the TNC's answers thrown away.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class Station;

// The CboTNC entries, in the order the set-up looks them up.
inline constexpr std::array<std::string_view, 4> kTncNames = {
    "Kenwood TH-D7 Portable", "Kenwood TM-D700", "Kantronics KPC Series", "MFJ-1270C / 1274C"};

// What the set-up needs of the main window: its service tick and its pause,
// which keeps the window handling events while it waits.
class TncSetupWindow {
  public:
    virtual ~TncSetupWindow() = default;
    virtual void StopServiceTick() = 0;
    virtual void StartServiceTick() = 0;
    // False when the window was unloaded or the program is ending meanwhile:
    // the set-up then ends at once and leaves the window alone.
    virtual bool WaitMilliseconds(std::int32_t milliseconds) = 0;
};

// Cmdsetkiss pressed; tncText is CboTNC's text, empty when nothing is selected.
void SetTncToKiss(Station& s, TncSetupWindow& window, std::string_view tncText,
                  std::string_view callsignText);
