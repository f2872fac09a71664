// When this station acknowledges the I-frames it takes. With one frame in
// flight, at once. With k above 1 the RR waits for the end of the remote's
// transmission: it goes once no further frame has arrived within the air time
// of one frame of the largest size (256 bytes, or the remote's longest yet), at the channel's rate
// as set, or as measured from the spacing of the remote's frames; at once when P asks for it or the window is
// full, k frames or as many as the remote was seen to send before it waited.
#pragma once

#include <cstddef>

class LinkLayer;
struct Link;

// An I-frame of the connection heard now, carrying infoLength bytes: while we
// held our RR, its spacing from the frame before is its own air time.
void NoteIFrameArrival(LinkLayer& layer, Link& link, std::size_t infoLength);
// A frame of ours carried N(R) = V(R): nothing taken awaits an RR.
void NoteNrSent(Link& c);
// The RR at once, as the answer to the remote's poll when it asked.
void AcknowledgeAtOnce(LinkLayer& layer, Link& link);
// The RR for the I-frames taken, by the rules above, unless a frame of ours
// carries N(R) first.
void AcknowledgeReceived(LinkLayer& layer, Link& link);
// Seconds the RR waits after the latest frame.
float AcknowledgementDelay(const Link& c);
// The service tick's step: the RR once the wait is over.
void CheckAcknowledgementDelay(LinkLayer& layer, Link& link);
