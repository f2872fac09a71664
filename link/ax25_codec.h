// The AX.25 frames as this station writes and reads them: callsign encoding,
// the command/response marking of a two-address field, the control bytes, and
// the parsing of a received frame into one struct the dispatcher routes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/address_field.h"
#include "link/control_field.h"
#include "platform/bytes.h"

// Control bytes as the AX.25 2.0 standard §2.3.4 defines them (P/F clear).
inline constexpr std::uint8_t kPollFinal = 0x10;
inline constexpr std::uint8_t kSABM = 0x2F;
inline constexpr std::uint8_t kSABME = 0x6F;
inline constexpr std::uint8_t kDISC = 0x43;
inline constexpr std::uint8_t kUA = 0x63;
inline constexpr std::uint8_t kDM = 0x0F;
inline constexpr std::uint8_t kUI = 0x03;
inline constexpr std::uint8_t kRR = 0x01;
inline constexpr std::uint8_t kRNR = 0x05;
inline constexpr std::uint8_t kREJ = 0x09;
// Added by the AX.25 2.2 standard §4.3.2.4 and §4.3.3.7; FRMR is of both.
inline constexpr std::uint8_t kSREJ = 0x0D;
inline constexpr std::uint8_t kXID = 0xAF;
inline constexpr std::uint8_t kFRMR = 0x87;
inline constexpr std::uint8_t kPidNoLayer3 = 0xF0;

// Writes the callsign's 6 characters and SSID byte (C bit and extension bit 0).
void EncodeCallsign(const std::string& text, Bytes& frame, int offset);
// "UNKNOWN" when the frame ends before offset + 6.
std::string DecodeCallsign(const Bytes& frame, int offset);
std::string DecodeCallsign(const AddressField& address, int offset);
// The address at the offset is the callsign's (SameCallsign on what it decodes
// to), without a string made for it: the receive path asks this of every frame.
bool AddressHolds(const AddressField& address, int offset, const std::string& callsign);

enum class Marking { Command, Response };
// Sets the C bits of the two addresses and the extension bits (on the last of
// the addressLength bytes only) of an address field at the front of frame; the
// other SSID bits, digipeaters' H bits included, stay as stored.
void MarkAddress(Bytes& frame, Marking marking, std::size_t addressLength = kAddressLength);

// A frame built from a stored address field: the address, marked, then control.
Bytes BuildFrame(const AddressField& address, Marking marking, std::uint8_t control);
// The same with a control field of either length.
Bytes BuildFrame(const AddressField& address, Marking marking, const Bytes& control);
// A response to a received frame along its way back (AnswerAddress), response
// marking, control with the received P bit copied into F.
Bytes BuildAnswer(const Bytes& received, std::uint8_t control);

struct Digipeater {
    std::string callsign;
    bool repeated = false;  // its H bit: it has sent the frame on
};

// A received frame, parsed as the dispatcher needs it.
struct Ax25Frame {
    std::string destination;
    std::string source;
    bool command = false;  // C bit of the destination SSID byte
    std::vector<Digipeater> digipeaters;
    // Heard on its way, before the last digipeater of its path repeated it:
    // only the copy the last digipeater sends counts.
    bool AwaitsDigipeater() const { return !digipeaters.empty() && !digipeaters.back().repeated; }
    std::size_t controlAt = 0;
    std::uint8_t control = 0;
    FrameClass kind = FrameClass::U;
    int ns = 0;
    int nr = 0;
    bool pollFinal = false;
    std::size_t controlLength = 1;  // 2 for I and S frames modulo 128
    // Where the fields of a frame without PID start (XID, FRMR, a multiple SREJ).
    std::size_t AfterControl() const { return controlAt + controlLength; }
    // PID after the control field and information after it, where the frame has them.
    bool HasInformation(const Bytes& frame) const { return frame.size() > AfterControl() + 1; }
    std::uint8_t Pid(const Bytes& frame) const { return frame[AfterControl()]; }
    std::size_t InfoAt() const { return AfterControl() + 1; }
};

// False when the frame is too short, its address field runs to its end, or
// (modulo 128) an I or S frame ends within its control field.
bool ParseAx25Frame(const Bytes& frame, Ax25Frame& parsed, Modulo modulo = Modulo::Eight);
