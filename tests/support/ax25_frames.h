// Frame builders for link tests: AX.25 frames from callsigns and a control
// byte, KISS wrapping and unwrapping, so cases read as the frames on the air.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "platform/bytes.h"

// A two-address frame from `src` to `dest`; with info (I or UI) a PID goes first.
Bytes Ax25(const std::string& dest, const std::string& src, Marking marking, std::uint8_t control);
Bytes Ax25(const std::string& dest, const std::string& src, Marking marking, std::uint8_t control,
           std::uint8_t pid, const std::string& info);
// The two-address frame sent through digipeaters; a "*" after a callsign
// ("DIGI1*") marks one that has repeated it (H bit set).
Bytes Via(const Bytes& frame, const std::vector<std::string>& path);
// C0 00 <escaped frame> C0.
Bytes Kiss(const Bytes& ax25);
// The AX.25 frame inside one KISS frame as written by SendKissAx25.
Bytes Unkiss(const Bytes& kiss);

// Control bytes as the AX.25 2.0 standard §2.3.4 composes them.
inline std::uint8_t IControl(int nr, int ns, bool p = false) {
    return static_cast<std::uint8_t>(nr * 32 + ns * 2 + (p ? 0x10 : 0));
}
inline std::uint8_t SControl(std::uint8_t type, int nr, bool pf = false) {
    return static_cast<std::uint8_t>(nr * 32 + type + (pf ? 0x10 : 0));
}
