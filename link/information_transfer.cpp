// Information transfer. Received I-frames are delivered in sequence only (the
// AX.25 2.0 standard §2.3.5.2, §2.3.5.3): a repeat of one taken is acknowledged
// again without being delivered. Modulo 8 a gap is answered with one REJ until
// it is filled; modulo 128, unless XID turned SREJ off, the frames beyond it
// are kept and the missing ones asked for with SREJ (link/selective_reject.h).
#include "link/information_transfer.h"

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/received_acknowledgement.h"
#include "link/received_text.h"
#include "link/segment_reassembly.h"
#include "link/selective_reject.h"
#include "link/supervisory_frame.h"

namespace {

void SendREJ(LinkLayer& layer, Link& link) {
    SendKissAx25(layer, BuildSupervisoryFrame(link.SessionAddress, Marking::Response, link.modulo,
                                              kREJ, link.RecvSeq, false));
    NoteNrSent(link);
}

void AnswerOutOfSequence(LinkLayer& layer, Link& link, int ns) {
    auto& c = link;
    if (SequenceDistance(c.RecvSeq, ns, c.modulo) == 1) return AcknowledgeAtOnce(layer, link);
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

void TakeInSequence(LinkLayer& layer, Link& link, std::uint8_t pid, const Bytes& info) {
    const std::optional<WholeInformation> whole = link.Reassembly.Take(pid, info);
    // A segment taken is acknowledged like any frame, though nothing goes up yet.
    if (!whole) return AcknowledgeReceived(layer, link);
    if (layer.events().TransferTakesInformation(link.Channel, whole->info)) return;
    DeliverText(layer, link, whole->pid, whole->info);
}

// The frames kept beyond a gap that now follow V(R), in order.
void TakeHeldInSequence(LinkLayer& layer, Link& link) {
    auto& held = link.HeldOutOfSequence;
    for (auto next = held.find(link.RecvSeq); next != held.end(); next = held.find(link.RecvSeq)) {
        const HeldIFrame frame = std::move(next->second);
        held.erase(next);
        link.RecvSeq = link.RecvSeq + 1;
        TakeInSequence(layer, link, frame.pid, frame.info);
    }
}

void HoldBeyondGap(LinkLayer& layer, Link& link, int ns, std::uint8_t pid, const Bytes& info) {
    auto& c = link;
    if (!IsAheadOfReceived(c, ns)) return AcknowledgeAtOnce(layer, link);
    c.HeldOutOfSequence.try_emplace(ns, HeldIFrame{pid, info});
    c.SelectivelyRejected.erase(ns);
    const std::vector<int> missing = MissingFrames(c, false);
    if (!missing.empty()) SendSelectiveReject(layer, link, missing, false);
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
    SendKissAx25(layer, BuildSupervisoryFrame(c.SessionAddress,
                                              response ? Marking::Response : Marking::Command,
                                              c.modulo, kRR, c.RecvSeq, pollFinal));
    NoteNrSent(c);
    if (pollFinal && response) c.PollPending = false;
}

void AcceptIFrame(LinkLayer& layer, Link& link, int ns, int nr, std::uint8_t pid,
                  const Bytes& info) {
    auto& c = link;
    NoteIFrameArrival(layer, link, info.size());
    if (!AcknowledgeUpTo(layer, link, nr)) return;
    if (ns != c.RecvSeq) {
        if (!c.SelectiveReject) return AnswerOutOfSequence(layer, link, ns);
        return HoldBeyondGap(layer, link, ns, pid, info);
    }
    c.RecvSeq = ns + 1;
    c.RejectSent = false;
    c.SelectivelyRejected.erase(ns);
    if (layer.events().Acknowledged(link.Channel)) return;
    TakeInSequence(layer, link, pid, info);
    TakeHeldInSequence(layer, link);
}

void HandleRR_KISS(LinkLayer& layer, Link& link, const Ax25Frame& f) {
    const bool poll = f.pollFinal;
    const bool command = f.command;
    if (!AcknowledgeUpTo(layer, link, f.nr)) return;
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

void HandleREJ(LinkLayer& layer, Link& link, const Ax25Frame& f) {
    if (!AcknowledgeUpTo(layer, link, f.nr)) return;
    if (!f.command && f.pollFinal) LeaveTimerRecovery(link);
    if (TransferRunning(layer, link)) {
        if (!layer.events().TransferTakesReject(link.Channel))
            ResendUnacknowledged(layer, link, true);
        return;
    }
    ResendUnacknowledged(layer, link, link.TxQueue.empty());
    ServiceTxQueue(layer, link);
}
