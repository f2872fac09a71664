// Information transfer inside the connection: the outgoing text queue sent in
// I-frames of at most the text field's length (200 characters unless set), up
// to k in flight; received I-frames taken in sequence and acknowledged; RR, RNR
// and REJ from the remote.
#pragma once

#include <cstdint>
#include <string>

#include "link/retransmission.h"
#include "platform/bytes.h"

class Station;

// T2: how long a received I-frame without P waits for its RR when frames may
// come several at a time; longer than a 256-byte frame on the air at 1200 baud,
// so a burst is answered by one RR after its last frame.
inline constexpr float kT2 = 2.5f;

void QueueTxText(Station& s, const std::string& text);
void ServiceTxQueue(Station& s);
void SendIFrame(Station& s, const std::string& text);
void SendRR_KISS(Station& s, bool pollFinal, bool response);
// The RR for I-frames taken: at once with one frame in flight or when P asks for
// it, otherwise after T2 unless an I-frame or RR of ours carries N(R) first.
void AcknowledgeReceived(Station& s);
// The service tick's T2 step.
void CheckT2Timeout(Station& s);
void AcceptIFrame(Station& s, int ns, int nr, std::uint8_t pid, const Bytes& info);
void HandleRR_KISS(Station& s, std::uint8_t c, const Bytes& frame);
void HandleREJ(Station& s, const Bytes& frame, std::uint8_t c);
