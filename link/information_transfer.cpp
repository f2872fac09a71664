// Information transfer. Received I-frames are taken in sequence only (the
// AX.25 2.0 standard §2.3.5.2, §2.3.5.3): a repeat of the last one is acknowledged again
// without being delivered, a gap is answered with one REJ until it is filled.
#include "link/information_transfer.h"

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/received_acknowledgement.h"
#include "link/received_text.h"
#include "station/station.h"

namespace {

bool IsCommand(const Bytes& frame) { return frame.size() > 6 && (frame[6] & 0x80) != 0; }

void SendREJ(Station& s) {
    const auto control = static_cast<std::uint8_t>(s.conn().RecvSeq * 32 + kREJ);
    SendKissAx25(s, BuildFrame(s.conn().SessionAddress, Marking::Response, control));
    NoteNrSent(s.conn());
}

void AnswerOutOfSequence(Station& s, int ns) {
    auto& c = s.conn();
    if (ns == (c.RecvSeq + 7) % 8) return AcknowledgeAtOnce(s);
    if (c.RejectSent) return;
    c.RejectSent = true;
    SendREJ(s);
}

void DeliverText(Station& s, std::uint8_t pid, const Bytes& info) {
    if (pid != 0xF0 && pid != 0xFE) return;
    const std::string text = s.conn().RxLineEnds.Convert(ToText(info));
    AcknowledgeReceived(s);
    // Only the second half of a line end split between frames: already shown.
    if (text.empty()) return;
    s.linkEvents().TextReceived(s.channels.InHand, text);
}

}  // namespace

bool TransferRunning(Station& s) { return s.linkEvents().TransferRunning(s.channels.InHand); }

void QueueTxText(Station& s, const std::string& text) {
    const auto& c = s.conn();
    if (TransferRunning(s) || !c.SessionActive || c.DisconnectPending) return;
    s.conn().TxQueue += text;
    s.linkEvents().TextQueued(s.channels.InHand, text);
}

void ServiceTxQueue(Station& s) {
    auto& c = s.conn();
    if (TransferRunning(s)) return;
    if (!c.SessionActive) return c.TxQueue.clear();
    while (!c.DisconnectPending && !c.TxQueue.empty() && LinkWindowOpen(s)) {
        const std::string piece = c.TxQueue.substr(0, c.Parameters.textField);
        c.TxQueue.erase(0, piece.size());
        SendIFrame(s, piece);
    }
}

void SendIFrame(Station& s, const std::string& text) {
    auto& c = s.conn();
    if (!c.SessionActive || c.DisconnectPending || text.empty()) return;
    if (!LinkWindowOpen(s)) {
        c.TxQueue.insert(0, text);
        return;
    }
    // Nothing more queued: the remote's answer is wanted now.
    SendInformation(s, ToBytes(text), c.TxQueue.empty());
    c.LastSentText = text;
}

void SendRR_KISS(Station& s, bool pollFinal, bool response) {
    auto& c = s.conn();
    if (!c.SessionActive) return;
    const auto control =
        static_cast<std::uint8_t>(c.RecvSeq * 32 + kRR + (pollFinal ? kPollFinal : 0));
    SendKissAx25(
        s, BuildFrame(c.SessionAddress, response ? Marking::Response : Marking::Command, control));
    NoteNrSent(c);
    if (pollFinal && response) c.PollPending = false;
}

void AcceptIFrame(Station& s, int ns, int nr, std::uint8_t pid, const Bytes& info) {
    auto& c = s.conn();
    NoteIFrameArrival(s, info.size());
    if (!AcknowledgeUpTo(s, nr)) return;
    if (ns != c.RecvSeq) return AnswerOutOfSequence(s, ns);
    c.RecvSeq = ns + 1;
    c.RejectSent = false;
    if (s.linkEvents().Acknowledged(s.channels.InHand)) return;
    if (s.linkEvents().TransferTakesInformation(s.channels.InHand, ns, info)) return;
    DeliverText(s, pid, info);
}

void HandleRR_KISS(Station& s, std::uint8_t c, const Bytes& frame) {
    const int nr = c >> 5;
    const bool poll = (c & kPollFinal) != 0;
    const bool command = IsCommand(frame);
    if (!AcknowledgeUpTo(s, nr)) return;
    if (!command && poll && s.conn().TimerRecovery) {
        LeaveTimerRecovery(s);
        // A transfer goes on at once below; queued text at the next tick.
        ResendUnacknowledged(s, !TransferRunning(s) && s.conn().TxQueue.empty());
    }
    if (s.linkEvents().Acknowledged(s.channels.InHand)) return;
    if (s.conn().DisconnectPending) {
        if (command && poll) SendRR_KISS(s, true, true);
        return;
    }
    if (TransferRunning(s)) s.linkEvents().TransferAcknowledged(s.channels.InHand, command && poll);
}

void HandleREJ(Station& s, const Bytes& frame, std::uint8_t c) {
    const int nr = c >> 5;
    if (!AcknowledgeUpTo(s, nr)) return;
    if (!IsCommand(frame) && (c & kPollFinal)) LeaveTimerRecovery(s);
    if (TransferRunning(s)) {
        if (!s.linkEvents().TransferTakesReject(s.channels.InHand)) ResendUnacknowledged(s, true);
        return;
    }
    ResendUnacknowledged(s, s.conn().TxQueue.empty());
    ServiceTxQueue(s);
}
