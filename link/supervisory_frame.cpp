// S frames and the SREJ list, built and read.
#include "link/supervisory_frame.h"

namespace {

// Set on both bytes of a pair that names a span of N(S) values, the first byte then the last.
constexpr std::uint8_t kSpanBit = 0x01;  // of a modulo-128 list byte

std::uint8_t ListByte(Modulo modulo, int ns) {
    // Modulo 8 the N(S) sits in bits 5-7; modulo 128 it sits in bits 1-7, leaving bit 0 free for
    // the span mark. For example, N(S) 5 gives 0xA0 modulo 8 and 0x0A modulo 128.
    return static_cast<std::uint8_t>(modulo == Modulo::Eight ? (ns & 7) << 5 : (ns & 0x7F) << 1);
}

}  // namespace

Bytes BuildSupervisoryFrame(const AddressField& address, Marking marking, Modulo modulo,
                            std::uint8_t type, int nr, bool pollFinal) {
    return BuildFrame(address, marking, SControlField(modulo, type, nr, pollFinal));
}

Bytes BuildSREJ(const AddressField& address, Modulo modulo, std::span<const int> requested,
                bool final) {
    // The first request rides in N(R); every further N(S) gets one list byte, and no span pairs
    // are written.
    Bytes frame =
        BuildSupervisoryFrame(address, Marking::Response, modulo, kSREJ, requested.front(), final);
    for (const int ns : requested.subspan(1)) frame.push_back(ListByte(modulo, ns));
    return frame;
}

std::vector<int> SelectiveRejectList(const Bytes& frame, const Ax25Frame& parsed, Modulo modulo) {
    std::vector<int> list{parsed.nr};
    const int modulus = SequenceModulus(modulo);
    for (std::size_t at = parsed.AfterControl(); at < frame.size(); ++at) {
        const std::uint8_t b = frame[at];
        // Modulo 8, each byte is one N(S) in its top three bits.
        if (modulo == Modulo::Eight) {
            list.push_back(b >> 5);
            continue;
        }
        // A span needs the mark on this byte and on the next one; a lone marked byte at the end
        // counts as a single N(S).
        const bool span =
            (b & kSpanBit) && at + 1 < frame.size() && (frame[at + 1] & kSpanBit) != 0;
        const int first = b >> 1;
        const int last = span ? frame[++at] >> 1 : first;
        // The span is walked forward and wraps through 0. For example, first 126 and last 1 give
        // 126, 127, 0, 1.
        for (int ns = first;; ns = (ns + 1) % modulus) {
            list.push_back(ns);
            if (ns == last) break;
        }
    }
    return list;
}
