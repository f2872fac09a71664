// Fuzz target: the fields of a received frame that depend on the modulus. The
// first byte picks modulo 8 or 128; the rest is read as an AX.25 frame and, on
// its own, as an XID and an FRMR information field. Nothing is read past the
// input, every sequence number is below the modulus, a parsed control field
// built again reads the same, and an XID field parsed, built and parsed again
// gives the same parameters.
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "link/ax25_codec.h"
#include "link/frame_reject.h"
#include "link/supervisory_frame.h"
#include "link/xid.h"

namespace {

void CheckControlRebuilt(const Ax25Frame& f, Modulo modulo) {
    if (f.kind == FrameClass::U) return;
    const Bytes built = f.kind == FrameClass::I
                            ? IControlField(modulo, f.ns, f.nr, f.pollFinal)
                            : SControlField(modulo, f.control & 0x0F, f.nr, f.pollFinal);
    ControlField again;
    FUZZ_CHECK(ParseControlField(built, modulo, again));
    FUZZ_CHECK(again.kind == f.kind && again.ns == f.ns && again.nr == f.nr &&
               again.pollFinal == f.pollFinal && again.length == f.controlLength);
}

void CheckFrame(const Bytes& frame, Modulo modulo) {
    Ax25Frame f;
    if (!ParseAx25Frame(frame, f, modulo)) return;
    const int modulus = SequenceModulus(modulo);
    FUZZ_CHECK(f.AfterControl() <= frame.size());
    FUZZ_CHECK(f.ns >= 0 && f.ns < modulus);
    if (f.kind != FrameClass::U) FUZZ_CHECK(f.nr >= 0 && f.nr < modulus);
    CheckControlRebuilt(f, modulo);
    if (f.kind == FrameClass::S && (f.control & 0x0F) == kSREJ)
        for (const int ns : SelectiveRejectList(frame, f, modulo))
            FUZZ_CHECK(ns >= 0 && ns < modulus);
}

void CheckXid(std::span<const std::uint8_t> info) {
    XidParameters parsed;
    if (!ParseXidInformation(info, parsed)) return;
    if (parsed.windowSizeRx) FUZZ_CHECK(*parsed.windowSizeRx >= 1 && *parsed.windowSizeRx <= 127);
    XidParameters again;
    FUZZ_CHECK(ParseXidInformation(BuildXidInformation(parsed), again));
    FUZZ_CHECK(again == parsed);
}

void CheckFrameReject(std::span<const std::uint8_t> info) {
    FrameRejectInformation r;
    if (!ParseFrameRejectInformation(info, r)) return;
    const int modulus = SequenceModulus(r.modulo);
    FUZZ_CHECK(r.vs >= 0 && r.vs < modulus && r.vr >= 0 && r.vr < modulus);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Modulo modulo = data[0] & 1 ? Modulo::OneTwentyEight : Modulo::Eight;
    // A copy of exactly the input's length, so that ASan sees a read past it.
    const Bytes rest(data + 1, data + size);
    CheckFrame(rest, modulo);
    CheckXid(rest);
    CheckFrameReject(rest);
    return 0;
}
