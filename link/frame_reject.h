// The information field of a received FRMR (the AX.25 2.2 standard §4.3.3.9):
// which frame the peer rejected and why. Stations of 2.0 answer a SABME or an
// XID with one; 2.2 stations no longer send it but still take it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "link/control_field.h"

struct FrameRejectInformation {
    Modulo modulo = Modulo::Eight;                  // from the field's length, 3 or 5 bytes
    std::array<std::uint8_t, 2> rejectedControl{};  // the second byte modulo 128 only
    bool rejectedResponse = false;                  // the rejected frame was a response
    int vs = 0;                                     // the peer's V(S) and V(R)
    int vr = 0;
    bool controlUndefined = false;    // W
    bool informationRefused = false;  // X: a field where none is allowed
    bool informationTooLong = false;  // Y
    bool invalidNr = false;           // Z
};

// False unless the field is 3 bytes (modulo 8) or 5 (modulo 128).
bool ParseFrameRejectInformation(std::span<const std::uint8_t> info,
                                 FrameRejectInformation& parsed);
