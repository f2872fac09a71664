// Information transfer. Received I-frames are taken in sequence only (the
// AX.25 2.0 standard §2.3.5.2, §2.3.5.3): a repeat of the last one is acknowledged again
// without being delivered, a gap is answered with one REJ until it is filled.
#include "link/information_transfer.h"

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/received_acknowledgement.h"
#include "link/received_text.h"

namespace {

bool IsCommand(const Bytes& frame) { return frame.size() > 6 && (frame[6] & 0x80) != 0; }

void SendREJ(LinkLayer& layer, Link& link) {
    const auto control = static_cast<std::uint8_t>(link.RecvSeq * 32 + kREJ);
    SendKissAx25(layer, BuildFrame(link.SessionAddress, Marking::Response, control));
    NoteNrSent(link);
}

void AnswerOutOfSequence(LinkLayer& layer, Link& link, int ns) {
    auto& c = link;
    if (ns == (c.RecvSeq + 7) % 8) return AcknowledgeAtOnce(layer, link);
    if (c.RejectSent) return;
    c.RejectSent = true;
    SendREJ(layer, link);
}

void DeliverText(LinkLayer& layer, Link& link, std::uint8_t pid, const Bytes& info) {
    if (pid != 0xF0 && pid != 0xFE) return;
    const std::string text = link.RxLineEnds.Convert(ToText(info));
    AcknowledgeReceived(layer, link);
    // Only the second half of a line end split between frames: already shown.
    if (text.empty()) return;
    layer.events().TextReceived(link.Channel, text);
}

}  // namespace

bool TransferRunning(LinkLayer& layer, Link& link) {
    return layer.events().TransferRunning(link.Channel);
}

void ClearTxQueue(Link& link) { link.TxQueue.clear(); }

bool TxQueueHasRoom(const Link& link, std::size_t bytes) {
    return link.TxQueue.size() + bytes <= link.Parameters.sendQueueBytes;
}

void QueueTxText(LinkLayer& layer, Link& link, const std::string& text) {
    const auto& c = link;
    if (TransferRunning(layer, link) || !c.SessionActive || c.DisconnectPending) return;
    if (!TxQueueHasRoom(link, text.size())) return;
    link.TxQueue += text;
    layer.events().TextQueued(link.Channel, text);
}

void ServiceTxQueue(LinkLayer& layer, Link& link) {
    auto& c = link;
    if (TransferRunning(layer, link)) return;
    if (!c.SessionActive) return c.TxQueue.clear();
    while (!c.DisconnectPending && !c.TxQueue.empty() && LinkWindowOpen(link)) {
        const std::string piece = c.TxQueue.substr(0, c.Parameters.textField);
        c.TxQueue.erase(0, piece.size());
        SendIFrame(layer, link, piece);
    }
}

void SendIFrame(LinkLayer& layer, Link& link, const std::string& text) {
    auto& c = link;
    if (!c.SessionActive || c.DisconnectPending || text.empty()) return;
    if (!LinkWindowOpen(link)) {
        c.TxQueue.insert(0, text);
        return;
    }
    // Nothing more queued: the remote's answer is wanted now.
    SendInformation(layer, link, ToBytes(text), c.TxQueue.empty());
    c.LastSentText = text;
}

void SendRR_KISS(LinkLayer& layer, Link& link, bool pollFinal, bool response) {
    auto& c = link;
    if (!c.SessionActive) return;
    const auto control =
        static_cast<std::uint8_t>(c.RecvSeq * 32 + kRR + (pollFinal ? kPollFinal : 0));
    SendKissAx25(layer, BuildFrame(c.SessionAddress,
                                   response ? Marking::Response : Marking::Command, control));
    NoteNrSent(c);
    if (pollFinal && response) c.PollPending = false;
}

void AcceptIFrame(LinkLayer& layer, Link& link, int ns, int nr, std::uint8_t pid,
                  const Bytes& info) {
    auto& c = link;
    NoteIFrameArrival(layer, link, info.size());
    if (!AcknowledgeUpTo(layer, link, nr)) return;
    if (ns != c.RecvSeq) return AnswerOutOfSequence(layer, link, ns);
    c.RecvSeq = ns + 1;
    c.RejectSent = false;
    if (layer.events().Acknowledged(link.Channel)) return;
    if (layer.events().TransferTakesInformation(link.Channel, info)) return;
    DeliverText(layer, link, pid, info);
}

void HandleRR_KISS(LinkLayer& layer, Link& link, std::uint8_t c, const Bytes& frame) {
    const int nr = c >> 5;
    const bool poll = (c & kPollFinal) != 0;
    const bool command = IsCommand(frame);
    if (!AcknowledgeUpTo(layer, link, nr)) return;
    if (!command && poll && link.TimerRecovery) {
        LeaveTimerRecovery(link);
        // A transfer goes on at once below; queued text at the next tick.
        ResendUnacknowledged(layer, link, !TransferRunning(layer, link) && link.TxQueue.empty());
    }
    if (layer.events().Acknowledged(link.Channel)) return;
    if (link.DisconnectPending) {
        if (command && poll) SendRR_KISS(layer, link, true, true);
        return;
    }
    if (TransferRunning(layer, link))
        layer.events().TransferAcknowledged(link.Channel, command && poll);
}

void HandleREJ(LinkLayer& layer, Link& link, const Bytes& frame, std::uint8_t c) {
    const int nr = c >> 5;
    if (!AcknowledgeUpTo(layer, link, nr)) return;
    if (!IsCommand(frame) && (c & kPollFinal)) LeaveTimerRecovery(link);
    if (TransferRunning(layer, link)) {
        if (!layer.events().TransferTakesReject(link.Channel))
            ResendUnacknowledged(layer, link, true);
        return;
    }
    ResendUnacknowledged(layer, link, link.TxQueue.empty());
    ServiceTxQueue(layer, link);
}
