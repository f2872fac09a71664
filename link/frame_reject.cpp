// FRMR information field, modulo 8: the rejected control byte, then
// V(R) C/R V(S) 0 in one byte, then 0000 ZYXW. Modulo 128: two control bytes,
// V(S) 0, V(R) C/R and 0000 ZYXW.
#include "link/frame_reject.h"

namespace {

void ReadReasons(std::uint8_t b, FrameRejectInformation& p) {
    p.controlUndefined = (b & 0x01) != 0;
    p.informationRefused = (b & 0x02) != 0;
    p.informationTooLong = (b & 0x04) != 0;
    p.invalidNr = (b & 0x08) != 0;
}

}  // namespace

bool ParseFrameRejectInformation(std::span<const std::uint8_t> info, FrameRejectInformation& p) {
    p = {};
    if (info.size() == 3) {
        p.rejectedControl[0] = info[0];
        p.vs = (info[1] >> 1) & 7;
        p.rejectedResponse = (info[1] & 0x10) != 0;
        p.vr = info[1] >> 5;
        ReadReasons(info[2], p);
        return true;
    }
    if (info.size() == 5) {
        p.modulo = Modulo::OneTwentyEight;
        p.rejectedControl = {info[0], info[1]};
        p.vs = info[2] >> 1;
        p.vr = info[3] >> 1;
        p.rejectedResponse = (info[3] & 0x01) != 0;
        ReadReasons(info[4], p);
        return true;
    }
    return false;
}
