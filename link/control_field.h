// The control field of I, S and U frames in both sequence moduli: one byte
// modulo 8; modulo 128 (after SABME) two bytes for I and S frames, the first
// sent first, while U frames keep their one byte (the AX.25 2.2 standard §4.2.1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes.h"

enum class Modulo { Eight, OneTwentyEight };

inline constexpr int SequenceModulus(Modulo m) { return m == Modulo::Eight ? 8 : 128; }

enum class FrameClass { I, S, U };

struct ControlField {
    FrameClass kind = FrameClass::U;
    int ns = 0;
    // Also c >> 5 for a U frame, as the one-byte field was always read.
    int nr = 0;
    bool pollFinal = false;
    std::size_t length = 1;  // bytes of the field in the frame
};

// I and S frames take two bytes modulo 128, every other field one.
std::size_t ControlFieldLength(Modulo modulo, std::uint8_t first);
// False when the field's second byte is missing (or no byte at all).
bool ParseControlField(std::span<const std::uint8_t> field, Modulo modulo, ControlField& parsed);

// The fields as sent; N(S) and N(R) are taken modulo the modulus.
Bytes IControlField(Modulo modulo, int ns, int nr, bool poll);
// type: kRR, kRNR, kREJ or kSREJ.
Bytes SControlField(Modulo modulo, std::uint8_t type, int nr, bool pollFinal);
