// Cancelling a transfer. After the link or the transfer has ended there is
// nothing left to cancel.
#include "yapp/yapp_cancel.h"

#include "link/connection.h"
#include "link/retransmission.h"
#include "station/station.h"
#include "yapp/yapp_link.h"
#include "yapp/yapp_packets.h"

void CancelYappTransfer(Station& s) {
    if (!s.conn().SessionActive || s.yapp().YappMode != 2) return;
    s.yapp().YappMode = 0;
    s.yapp().YappRxState = RX_IDLE;
    YappReset(s);
    // The remote goes on sending until our DISC reaches it.
    s.yapp().Leftovers = YappLeftovers::UntilLinkEnds;
    s.out().AppendConverseText("*** YAPP transfer cancelled - disconnecting...\r\n");
    SendDISC(s);
}

void SendYappCancel(Station& s, const std::string& reason) {
    SendInformation(s, BuildYappCancel(reason));
    s.yapp().Leftovers = YappLeftovers::CancelAck;
}

bool DropYappLeftover(Station& s, const Bytes& info) {
    YappLeftovers& left = s.yapp().Leftovers;
    if (left == YappLeftovers::UntilLinkEnds) return true;
    if (left != YappLeftovers::CancelAck) return false;
    // Only the frame right after our CN may be its answer.
    left = YappLeftovers::None;
    return info.size() >= 2 && info[0] == yapp::ACK && info[1] == yapp::kAckCA;
}
