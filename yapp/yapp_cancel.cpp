// Cancelling a transfer. After the link or the transfer has ended there is
// nothing left to cancel.
#include "yapp/yapp_cancel.h"

#include "link/connection.h"
#include "link/retransmission.h"
#include "station/station.h"
#include "yapp/yapp_link.h"
#include "yapp/yapp_packets.h"

void CancelYappTransfer(Station& s, int ch) {
    if (!s.link(ch).SessionActive || s.yapp(ch).YappMode != 2) return;
    s.yapp(ch).YappMode = 0;
    s.yapp(ch).YappRxState = RX_IDLE;
    YappReset(s, ch);
    // The remote goes on sending until our DISC reaches it.
    s.yapp(ch).Leftovers = YappLeftovers::UntilLinkEnds;
    s.out(ch).AppendConverseText("*** YAPP transfer cancelled - disconnecting...\r\n");
    SendDISC(s.links, s.link(ch));
}

void SendYappCancel(Station& s, int ch, const std::string& reason) {
    SendInformation(s.links, s.link(ch), BuildYappCancel(reason));
    s.yapp(ch).Leftovers = YappLeftovers::CancelAck;
}

bool DropYappLeftover(Station& s, int ch, const Bytes& info) {
    YappLeftovers& left = s.yapp(ch).Leftovers;
    if (left == YappLeftovers::UntilLinkEnds) return true;
    if (left != YappLeftovers::CancelAck) return false;
    // Only the frame right after our CN may be its answer.
    left = YappLeftovers::None;
    return info.size() >= 2 && info[0] == yapp::ACK && info[1] == yapp::kAckCA;
}
