// Control fields of both moduli, written and read in one place.
#include "link/control_field.h"

namespace {

constexpr std::uint8_t kPollFinalBit = 0x10;  // of a one-byte field

bool IsInformation(std::uint8_t first) { return (first & 0x01) == 0; }
bool IsSupervisory(std::uint8_t first) { return (first & 0x03) == 0x01; }

}  // namespace

std::size_t ControlFieldLength(Modulo modulo, std::uint8_t first) {
    const bool numbered = IsInformation(first) || IsSupervisory(first);
    return modulo == Modulo::OneTwentyEight && numbered ? 2 : 1;
}

bool ParseControlField(std::span<const std::uint8_t> field, Modulo modulo, ControlField& p) {
    if (field.empty()) return false;
    const std::uint8_t c = field[0];
    p.kind = IsInformation(c) ? FrameClass::I : IsSupervisory(c) ? FrameClass::S : FrameClass::U;
    p.length = ControlFieldLength(modulo, c);
    if (field.size() < p.length) return false;
    if (p.length == 2) {
        p.ns = p.kind == FrameClass::I ? c >> 1 : 0;
        p.nr = field[1] >> 1;
        p.pollFinal = (field[1] & 0x01) != 0;
    } else {
        p.ns = p.kind == FrameClass::I ? (c >> 1) & 7 : 0;
        p.nr = c >> 5;
        p.pollFinal = (c & kPollFinalBit) != 0;
    }
    return true;
}

Bytes IControlField(Modulo modulo, int ns, int nr, bool poll) {
    if (modulo == Modulo::Eight)
        return {
            static_cast<std::uint8_t>((nr & 7) << 5 | (poll ? kPollFinalBit : 0) | (ns & 7) << 1)};
    return {static_cast<std::uint8_t>((ns & 0x7F) << 1),
            static_cast<std::uint8_t>((nr & 0x7F) << 1 | (poll ? 1 : 0))};
}

Bytes SControlField(Modulo modulo, std::uint8_t type, int nr, bool pollFinal) {
    if (modulo == Modulo::Eight)
        return {static_cast<std::uint8_t>((nr & 7) << 5 | (pollFinal ? kPollFinalBit : 0) |
                                          (type & 0x0F))};
    return {static_cast<std::uint8_t>(type & 0x0F),
            static_cast<std::uint8_t>((nr & 0x7F) << 1 | (pollFinal ? 1 : 0))};
}
