// Address fields with digipeater paths (the AX.25 2.0 standard §2.2.13): up to
// eight digipeaters after the source, each SSID byte's bit 7 the H bit a
// digipeater sets when it repeats the frame.
#include "link/address_field.h"

#include <algorithm>

#include "link/ax25_codec.h"
#include "link/callsign_text.h"

namespace {

constexpr std::uint8_t kExtensionBit = 0x01;
constexpr std::uint8_t kRepeatedBit = 0x80;
// Destination, source and up to eight digipeaters: ten addresses, 70 bytes.
constexpr std::size_t kMaxAddresses = 2 + kMaxDigipeaters;

}  // namespace

// Each callsign is encoded at the current end of the field, so it grows 7 bytes per address. Past
// eight digipeaters the copy is cut at kMaxAddressLength, which drops the extra ones, so callers
// check the path first with CheckDigipeaterPath.
AddressField BuildAddress(const std::string& destination, const std::string& source,
                          const std::vector<std::string>& digipeaters) {
    Bytes field;
    EncodeCallsign(destination, field, 0);
    EncodeCallsign(source, field, kAddressBytes);
    for (const auto& digipeater : digipeaters)
        EncodeCallsign(digipeater, field, static_cast<int>(field.size()));
    AddressField address;
    address.length = std::min(field.size(), kMaxAddressLength);
    std::copy_n(field.begin(), address.length, address.bytes.begin());
    return address;
}

// Tries address ends at 14, 21, and so on up to 70 bytes. It returns the first end whose SSID byte
// has the extension bit set. A frame ending before the next end, or with no such bit in ten
// addresses, gives 0. One digipeater with the bit at byte 20 gives 21.
std::size_t ReceivedAddressLength(const Bytes& frame) {
    for (std::size_t end = kAddressLength; end <= kMaxAddresses * kAddressBytes;
         end += kAddressBytes) {
        if (frame.size() < end) return 0;
        if (frame[end - 1] & kExtensionBit) return end;
    }
    return 0;
}

AddressField AnswerAddress(const Bytes& received) {
    AddressField address;
    // A frame without a valid address field is answered as two addresses, so received must hold at
    // least 14 bytes.
    address.length = std::max(ReceivedAddressLength(received), kAddressLength);
    const auto from = [&](std::size_t at) {
        return received.begin() + static_cast<std::ptrdiff_t>(at);
    };
    std::copy_n(from(kAddressBytes), kAddressBytes, address.bytes.begin());
    std::copy_n(from(0), kAddressBytes, address.bytes.begin() + kAddressBytes);
    // Answer digipeater k is received digipeater k from the end. With length 35, k=0 copies from
    // byte 28, k=1 from 21 and k=2 from 14.
    for (std::size_t k = 0; k < address.DigipeaterCount(); ++k) {
        const std::size_t at = address.length - (k + 1) * kAddressBytes;
        const auto to =
            address.bytes.begin() + static_cast<std::ptrdiff_t>(kAddressLength + k * kAddressBytes);
        std::copy_n(from(at), kAddressBytes, to);
        // Clears the H bit so that each digipeater repeats the answer anew.
        to[6] &= static_cast<std::uint8_t>(~kRepeatedBit);
    }
    return address;
}

// Callsigns are checked before the count, so a bad callsign is reported even in an over-long path.
// A default PathFault means None.
PathFault CheckDigipeaterPath(const std::vector<std::string>& digipeaters) {
    for (const auto& digipeater : digipeaters)
        if (!IsValidCallsign(digipeater)) return {PathFault::BadCallsign, digipeater};
    if (digipeaters.size() > kMaxDigipeaters) return {PathFault::TooMany, {}};
    return {};
}
