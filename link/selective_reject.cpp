/*
 * Handles both sides of selective reject. On the receiving side, IsAheadOfReceived and
 * MissingFrames compare V(R) with the frames held beyond a gap. SendSelectiveReject records each
 * N(S) it asks for in SelectivelyRejected, so a later MissingFrames(link, false) leaves it out. On
 * the sending side, HandleSREJ passes the remote's list to the resend path.
 */
#include "link/selective_reject.h"

#include <algorithm>

#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/retransmission.h"
#include "link/supervisory_frame.h"

// Modulo 8: with V(R) 5, N(S) 7 is 2 ahead, under 4, so it is new; N(S) 3 is (3 - 5) & 7 = 6
// ahead, so it is a repeat.
bool IsAheadOfReceived(const Link& link, int ns) {
    return SequenceDistance(ns, link.RecvSeq, link.modulo) < SequenceModulus(link.modulo) / 2;
}

std::vector<int> MissingFrames(const Link& link, bool again) {
    const auto& c = link;
    std::vector<int> missing;
    int span = 0;
    // The span reaches the held frame furthest past V(R). With V(R) 2 and frames 4 and 6 held, the
    // span is 4, so 2, 3 and 5 come out missing.
    for (const auto& [ns, kept] : c.HeldOutOfSequence)
        span = std::max(span, SequenceDistance(ns, c.RecvSeq, c.modulo));
    for (int d = 0; d < span; ++d) {
        const int ns = (c.RecvSeq + d) % SequenceModulus(c.modulo);
        if (c.HeldOutOfSequence.contains(ns)) continue;
        if (!again && c.SelectivelyRejected.contains(ns)) continue;
        missing.push_back(ns);
    }
    return missing;
}

void SendSelectiveReject(LinkLayer& layer, Link& link, const std::vector<int>& missing,
                         bool final) {
    link.SelectivelyRejected.insert(missing.begin(), missing.end());
    SendKissAx25(layer, BuildSREJ(link.SessionAddress, link.modulo, missing, final));
    // A SREJ with F set is our answer to the remote's poll, so no answer is owed any longer.
    if (final) link.PollPending = false;
}

void AnswerPoll(LinkLayer& layer, Link& link) {
    const std::vector<int> missing = MissingFrames(link, true);
    // With no gap there is nothing to ask for, and RR answers the poll instead.
    if (missing.empty()) return SendRR_KISS(layer, link, true, true);
    SendSelectiveReject(layer, link, missing, true);
}

void HandleSREJ(LinkLayer& layer, Link& link, const Ax25Frame& f, const Bytes& frame) {
    // Only a SREJ with F set acknowledges. If its N(R) lies outside V(A)..V(S), the whole frame is
    // ignored and nothing is resent. A response with F answers our own poll and so ends T1
    // recovery.
    if (f.pollFinal) {
        if (!AcknowledgeUpTo(layer, link, f.nr)) return;
        if (!f.command) LeaveTimerRecovery(link);
    }
    ResendRequested(layer, link, SelectiveRejectList(frame, f, link.modulo));
}
