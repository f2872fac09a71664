// Each call hands its link's channel to the service that does the work.
#include "station/link_router.h"

#include <utility>

#include "link/callsign_text.h"
#include "link/received_acknowledgement.h"
#include "mailbox/mailbox_link.h"
#include "station/peer_dialect_store.h"
#include "station/session_identity.h"
#include "station/station.h"
#include "terminal/address_book_call.h"
#include "terminal/link_check.h"
#include "terminal/macros.h"
#include "terminal/monitor_feed.h"
#include "terminal/session_events.h"
#include "terminal/unproto_chat.h"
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
        case LinkOpening::Reestablished:
            break;
    }
    return SessionOrigin::Operator;
}

// The send-init packet as the sender's side builds it: SI and 0x01.
bool IsYappSendInit(const Bytes& info) {
    return info.size() >= 2 && info[0] == yapp::SI && info[1] == 0x01;
}

// A base callsign holds at most its share of the incoming channels. The
// caller's own connection on the channel called, started afresh, is no further one.
bool CallerHoldsItsShare(Station& s, int channel, const std::string& caller) {
    const std::string base = BaseCallsign(caller);
    int held = 0;
    for (int i = 0; i < s.links.Count; ++i) {
        const Link& c = s.link(i);
        if (i != channel && c.SessionActive && c.Incoming && BaseCallsign(c.RemoteCallsign) == base)
            ++held;
    }
    return held >= s.links.parameters.callerChannels;
}

}  // namespace

void LinkRouter::FrameHeard(HeardFrame&& frame) {
    ShowHeardUnproto(s_, frame);
    MonitorHeardFrame(s_, std::move(frame));
}

// The owner's other SSIDs stay welcome; the station's own callsign and the
// mailbox's are no caller's, and no station takes more than its share.
CalledParty LinkRouter::Called(int ch, const std::string& destination, const std::string& caller) {
    CalledParty called = CalledParty::Nobody;
    if (SameCallsign(destination, s_.links.MyCallsign))
        called = CalledParty::Station;
    else if (MailboxAcceptsConnection(s_, destination))
        called = CalledParty::Mailbox;
    const std::string& mailbox = s_.mailbox.MailboxCallsign;
    const bool posing = SameCallsign(caller, s_.links.MyCallsign) ||
                        (!mailbox.empty() && SameCallsign(caller, mailbox));
    if (called == CalledParty::Nobody) return called;
    return posing || CallerHoldsItsShare(s_, ch, caller) ? CalledParty::Refused : called;
}

int LinkRouter::ChannelInView() { return s_.channels.Shown; }

// A link reset takes a transfer's frames with it: what is left of the transfer is dropped.
void LinkRouter::EndTransfer(int ch) {
    try {
        s_.progress(ch).StopTimer();
    } catch (...) {
        // The progress window may be gone; the reset goes on regardless.
    }
    s_.yapp(ch).Leftovers = YappLeftovers::None;
    s_.yapp(ch).YappMode = 0;
    YappReset(s_, ch);
}

void LinkRouter::Connected(int ch, LinkOpening opening) {
    // Called again on a session that was up: its dialogue, log and notice stay as they are.
    if (opening == LinkOpening::Reestablished) return EndTransfer(ch);
    NextSession(s_, ch);
    // Anything left of a transfer belonged to the link before.
    s_.yapp(ch).Leftovers = YappLeftovers::None;
    if (opening != LinkOpening::Operator) s_.yapp(ch).YappMode = 0;
    SessionStarted(s_, ch, OriginOf(opening));
    if (opening == LinkOpening::MailboxCalled) return OpenMailboxConnection(s_, ch);
    s_.mailboxSession(ch).PersonalMailboxSession = false;
    if (opening == LinkOpening::Operator) AddressCallConnected(s_, ch);
    if (opening == LinkOpening::StationCalled) GreetCaller(s_, ch);
}

void LinkRouter::TextReceived(int ch, const std::string& text) {
    SessionTextPassed(s_, ch, SessionDirection::Received, text);
    if (s_.mailboxSession(ch).PersonalMailboxSession) return HandleMailboxInput(s_, ch, text);
    s_.out(ch).AppendReceivedText(text);
    AddressCallReceived(s_, ch, text);
}

void LinkRouter::TextQueued(int ch, const std::string& text) {
    SessionTextPassed(s_, ch, SessionDirection::Sent, text);
}

bool LinkRouter::Acknowledged(int ch) { return MailboxGoodbyeRule(s_, ch); }

void LinkRouter::Ended(int ch) {
    AddressCallEnded(s_, ch);
    SessionEnded(s_, ch);
}

void LinkRouter::Reset(int ch) {
    AddressCallEnded(s_, ch);
    NextSession(s_, ch);
    EndTransfer(ch);
    s_.mailboxSession(ch).PersonalMailboxSession = false;
}

PeerDialect LinkRouter::KnownDialect(const std::string& callsign) {
    return LoadPeerDialect(s_.userSettings(), callsign);
}

void LinkRouter::DialectLearned(const std::string& callsign, const PeerDialect& dialect) {
    SavePeerDialect(s_.userSettings(), callsign, dialect);
}

bool LinkRouter::TransferRunning(int ch) { return s_.yapp(ch).YappMode == 2; }

bool LinkRouter::TransferTakesInformation(int ch, const Bytes& info) {
    if (TransferRunning(ch) && !IsTextBeforeYappAnswer(s_, ch, info)) {
        if (s_.yapp(ch).TxState >= TX_WAIT_RR)
            YappTxHandleAck(s_, ch, info);
        else
            YappReceiveData(s_, ch, info);
        return true;
    }
    if (DropYappLeftover(s_, ch, info)) {
        AcknowledgeReceived(s_.links, s_.link(ch));
        return true;
    }
    if (!IsYappSendInit(info)) return false;
    YappReceiveStart(s_, ch);
    return true;
}

void LinkRouter::TransferAcknowledged(int ch, bool pollCommand) {
    if (s_.yapp(ch).YappRxActive) return YappRxHandleRR(s_, ch, pollCommand);
    if (s_.yapp(ch).YappTxActive) YappTxHandleRR(s_, ch, pollCommand);
}

bool LinkRouter::TransferTakesReject(int ch) {
    if (s_.yapp(ch).TxState < TX_WAIT_RR) return false;
    YappTxHandleREJ(s_, ch);
    return true;
}

void LinkRouter::TestAnswered(const std::string& from, const Bytes& info) {
    TestAnswerHeard(s_, from, info);
}
