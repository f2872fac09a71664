// TEST frames (the AX.25 2.0 standard §4.3.3.7 as 2.2 spells it out): a command
// with P set asks the station addressed to send the same information field back
// in a TEST response with F set, which times the way there and back. The field
// follows the control byte directly: a TEST carries no PID.
#pragma once

#include <cstdint>
#include <span>

#include "link/ax25_codec.h"

class LinkLayer;

inline constexpr std::uint8_t kTEST = 0xE3;

Bytes BuildTestFrame(const AddressField& address, Marking marking, bool pollFinal,
                     std::span<const std::uint8_t> info);
bool IsTestFrame(const Ax25Frame& f);
// The information field of a parsed TEST frame, possibly empty.
Bytes TestInformation(const Ax25Frame& f, const Bytes& frame);
// A TEST command to the station's callsign is answered along its way back; a
// response to it is reported upward. Anything else is only heard.
void HandleTestFrame(LinkLayer& layer, const Ax25Frame& f, const Bytes& frame);
