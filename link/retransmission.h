// The I-frames this station sends, kept until the remote acknowledges them, and
// their recovery as the AX.25 2.0 standard §2.3.5.4.1 and §2.4.4.9 (T1 recovery) do it:
// after T1 without an acknowledgement poll the remote, send again from the N(R)
// of its answer, and give the link up after N2 polls without one. Up to k
// frames are in flight; T1 may follow the smoothed round-trip time as AX.25
// 2.2 does, backing off with each poll.
#pragma once

#include <cstddef>
#include <vector>

#include "link/link_parameters.h"
#include "platform/bytes.h"

class LinkLayer;
struct Link;

// Takes the station's link parameters for a connection that starts now, in
// the link's modulo: a modulo-8 link keeps k to 7 and its fields to 256. A
// change later waits for the next connection.
void TakeLinkParameters(LinkLayer& layer, Link& link);
// An I-frame on the air: its address field, control, PID, information and FCS.
std::size_t FrameOctets(std::size_t addressLength, std::size_t infoLength);
// True while fewer than k I-frames are in flight and neither a poll of ours
// nor our XID awaits its answer.
bool LinkWindowOpen(const Link& link);
// The information held while the window was shut, as far as it opens now.
void SendHeldInformation(LinkLayer& layer, Link& link);
// Sends one I-frame (N(R) = V(R), N(S) = V(S), PID 0xF0) carrying info, keeps it
// until acknowledged, and advances V(S). With k above 1 the frame that fills
// the window, or the last of a burst (lastOfBurst), carries P, so the remote
// answers at once rather than after a wait. Information that finds the window
// full is held and goes, in order, as acknowledgements open it.
void SendInformation(LinkLayer& layer, Link& link, const Bytes& info, bool lastOfBurst = false);
// Acknowledgement of a received N(R): V(A) moves to it and the frames before it
// are forgotten. False, and nothing changes, for an N(R) outside V(A)..V(S).
bool AcknowledgeUpTo(LinkLayer& layer, Link& link, int nr);
// Sends every kept I-frame again, oldest first, under its own N(S), then what
// was held while there is room. With k above 1 the last kept frame carries P
// when it fills the window or nothing new follows (lastOfBurst); otherwise the
// new frame that fills the window asks instead.
void ResendUnacknowledged(LinkLayer& layer, Link& link, bool lastOfBurst = false);
// Sends again, in the order given, the kept frames under these N(S).
void ResendRequested(LinkLayer& layer, Link& link, const std::vector<int>& requested);
// The remote answered our poll (F set): recovery ends.
void LeaveTimerRecovery(Link& link);
// The time T1 runs now: fixed, or twice the smoothed round trip (at a known
// rate, the air time of the frames in flight and twice the rest), longer by
// that much with each poll until an acknowledgement times a round trip again.
float CurrentT1(const Link& c);
// Another station's frame of `octets` was heard: T1 does not run through its
// air time, no longer than T1 has run.
void HoldT1ForOtherStation(LinkLayer& layer, Link& link, std::size_t octets);
// The service tick's T1 step.
void CheckT1Timeout(LinkLayer& layer, Link& link);
// A frame of the connection arrived: T3 starts again.
void NoteConnectionHeard(LinkLayer& layer, Link& link);
// The service tick's T3 step: a connected link that has heard nothing for T3,
// with nothing of ours awaiting an answer, is polled; N2 unanswered polls fail
// it as T1 does.
void CheckT3Timeout(LinkLayer& layer, Link& link);
