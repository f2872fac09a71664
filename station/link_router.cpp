// Each call puts its link's channel in hand, as the services read the channel
// in hand; the work itself stays with the service.
#include "station/link_router.h"

#include <utility>

#include "link/callsign_text.h"
#include "link/received_acknowledgement.h"
#include "mailbox/mailbox_link.h"
#include "station/station.h"
#include "terminal/monitor_feed.h"
#include "terminal/session_events.h"
#include "yapp/yapp_link.h"
#include "yapp/yapp_packets.h"

namespace {

SessionOrigin OriginOf(LinkOpening opening) {
    switch (opening) {
        case LinkOpening::StationCalled:
            return SessionOrigin::Caller;
        case LinkOpening::MailboxCalled:
            return SessionOrigin::MailboxCaller;
        case LinkOpening::Operator:
            break;
    }
    return SessionOrigin::Operator;
}

// The send-init packet as the sender's side builds it: SI and 0x01.
bool IsYappSendInit(const Bytes& info) {
    return info.size() >= 2 && info[0] == yapp::SI && info[1] == 0x01;
}

}  // namespace

void LinkRouter::FrameHeard(HeardFrame&& frame) { MonitorHeardFrame(s_, std::move(frame)); }

CalledParty LinkRouter::Called(int channel, const std::string& destination) {
    ChannelInHand inHand(s_.channels, channel);
    if (SameCallsign(destination, s_.MyCallsign)) return CalledParty::Station;
    if (MailboxAcceptsConnection(s_, destination)) return CalledParty::Mailbox;
    return CalledParty::Nobody;
}

void LinkRouter::Connected(int channel, LinkOpening opening) {
    ChannelInHand inHand(s_.channels, channel);
    // Anything left of a transfer belonged to the link before.
    s_.yapp().Leftovers = YappLeftovers::None;
    if (opening != LinkOpening::Operator) s_.yapp().YappMode = 0;
    SessionStarted(s_, OriginOf(opening));
    if (opening == LinkOpening::MailboxCalled) return OpenMailboxConnection(s_);
    s_.mailboxSession().PersonalMailboxSession = false;
}

void LinkRouter::TextReceived(int channel, const std::string& text) {
    ChannelInHand inHand(s_.channels, channel);
    SessionTextPassed(s_, SessionDirection::Received, text);
    if (s_.mailboxSession().PersonalMailboxSession) return HandleMailboxInput(s_, text);
    s_.out().AppendReceivedText(text);
}

void LinkRouter::TextQueued(int channel, const std::string& text) {
    ChannelInHand inHand(s_.channels, channel);
    SessionTextPassed(s_, SessionDirection::Sent, text);
}

bool LinkRouter::Acknowledged(int channel) {
    ChannelInHand inHand(s_.channels, channel);
    return MailboxGoodbyeRule(s_);
}

void LinkRouter::Ended(int channel) {
    ChannelInHand inHand(s_.channels, channel);
    SessionEnded(s_);
}

void LinkRouter::Reset(int channel) {
    ChannelInHand inHand(s_.channels, channel);
    s_.yapp().Leftovers = YappLeftovers::None;
    s_.yapp().YappMode = 0;
    s_.mailboxSession().PersonalMailboxSession = false;
    YappReset(s_);
}

bool LinkRouter::TransferRunning(int channel) {
    return s_.channels.Records[channel].yapp.YappMode == 2;
}

bool LinkRouter::TransferTakesInformation(int channel, int ns, const Bytes& info) {
    ChannelInHand inHand(s_.channels, channel);
    if (TransferRunning(channel) && !IsTextBeforeYappAnswer(s_, info)) {
        if (s_.yapp().TxState >= TX_WAIT_RR)
            YappTxHandleAck(s_, info);
        else
            YappReceiveData(s_, info);
        return true;
    }
    if (DropYappLeftover(s_, info)) {
        AcknowledgeReceived(s_);
        return true;
    }
    if (!IsYappSendInit(info)) return false;
    YappReceiveStart(s_, ns, info);
    return true;
}

void LinkRouter::TransferAcknowledged(int channel, bool pollCommand) {
    ChannelInHand inHand(s_.channels, channel);
    if (s_.yapp().YappRxActive) return YappRxHandleRR(s_, pollCommand);
    if (s_.yapp().YappTxActive) YappTxHandleRR(s_, pollCommand);
}

bool LinkRouter::TransferTakesReject(int channel) {
    ChannelInHand inHand(s_.channels, channel);
    if (s_.yapp().TxState < TX_WAIT_RR) return false;
    YappTxHandleREJ(s_);
    return true;
}
