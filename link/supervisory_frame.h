// S frames in both moduli, and the selective reject: one SREJ may ask for
// several I frames, the first in its N(R) and the others in an information
// field without PID, one byte each (the AX.25 2.2 standard §4.3.2.4; Dire Wolf
// sends them so once multi-SREJ is agreed by XID).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "link/ax25_codec.h"

Bytes BuildSupervisoryFrame(const AddressField& address, Marking marking, Modulo modulo,
                            std::uint8_t type, int nr, bool pollFinal);

// Always a response. requested holds at least one N(R); all but the first go
// into the information field.
Bytes BuildSREJ(const AddressField& address, Modulo modulo, std::span<const int> requested,
                bool final);

// The N(S) values a received SREJ asks for, its N(R) first. Modulo 128 two
// adjacent bytes with the low bit set give the first and last of a span.
std::vector<int> SelectiveRejectList(const Bytes& frame, const Ax25Frame& parsed, Modulo modulo);
