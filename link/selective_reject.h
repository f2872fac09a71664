// Selective reject on a modulo-128 link: the receiver keeps the I-frames that
// arrive beyond a gap and asks for the missing ones with SREJ, several in one
// frame; the sender resends only the frames asked for. A SREJ with F set
// answers a poll and acknowledges the frames before its N(R), the first one
// missing; without F it acknowledges nothing.
#pragma once

#include <vector>

#include "link/ax25_codec.h"

class LinkLayer;
struct Link;

// A frame N(S) is new, not a repeat of one taken: ahead of V(R) by less than
// half the sequence numbers.
bool IsAheadOfReceived(const Link& link, int ns);
// The N(S) missing between V(R) and the last frame kept beyond the gap;
// those already asked for only when `again`.
std::vector<int> MissingFrames(const Link& link, bool again);
// Asks for the frames with SREJ (F set: as the answer to the remote's poll).
void SendSelectiveReject(LinkLayer& layer, Link& link, const std::vector<int>& missing, bool final);
// The answer to the remote's poll by an S frame, sent as its T1 ran out, so
// our requests may have been lost: RR, or SREJ for every frame still missing.
void AnswerPoll(LinkLayer& layer, Link& link);
// A SREJ from the remote: the frames it names go again, in its order.
void HandleSREJ(LinkLayer& layer, Link& link, const Ax25Frame& f, const Bytes& frame);
