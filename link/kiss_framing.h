// KISS framing: appending carrier bytes to the receive buffer, cutting and
// unescaping the data frames in it, and wrapping AX.25 frames for the active
// carrier. The receive buffer is bounded: a partial frame longer than any frame
// this station can meet is dropped and the buffer resynchronises at the next FEND;
// frames arriving while the buffer holds its most are dropped whole the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

class LinkLayer;
struct Link;
struct KissBuffer;

inline constexpr std::uint8_t FEND = 0xC0;
inline constexpr std::uint8_t FESC = 0xDB;
inline constexpr std::uint8_t TFEND = 0xDC;
inline constexpr std::uint8_t TFESC = 0xDD;

// The longest run of bytes between two FENDs that is kept: the largest escaped
// frame our own sending allows (4094 bytes) with its command byte, rounded up.
// Every AX.25 frame of the standard (at most 330 bytes, 660 escaped) fits.
inline constexpr std::int32_t kMaxKissFrameBytes = 4096;
// The most bytes the buffer holds, complete frames and the open one together.
// A larger read is handed over in slices, a pass after each (ReceiveKissBytes),
// so the bound is reached only when passes stop running.
inline constexpr std::int32_t kMaxKissHeldBytes = 16 * kMaxKissFrameBytes;

void InitKissBuffer(LinkLayer& layer);
void AppendKissBytes(LinkLayer& layer, const Bytes& bytes);
void AppendKissBytes(LinkLayer& layer, const std::uint8_t* bytes, std::size_t count);
// True when bytes lie before the open frame: a frame closed since the last
// pass (or stray bytes before a first FEND, which a pass clears).
bool KissFrameWaiting(const KissBuffer& k);
// Callers hold bProcessing (RunKissPass does that for them).
void ProcessKissBuffer(LinkLayer& layer);
// The escaped bytes between two FENDs: a data frame's AX.25 frame, without its
// command byte, is unescaped into `frame` and handed on with the port the
// command byte's high nibble names.
void HandleKissFrame(LinkLayer& layer, const std::uint8_t* from, const std::uint8_t* to,
                     Bytes& frame);
// FEND, command byte 0x00 (port 0, data), the escaped frame, FEND.
Bytes WrapKissFrame(const Bytes& ax25);
void SendKissAx25(LinkLayer& layer, const Bytes& ax25);
