// Information transfer inside the connection: the outgoing text queue sent in
// I-frames of at most the text field's length (200 characters unless set), up
// to k in flight; received I-frames taken in sequence and acknowledged (when,
// link/received_acknowledgement.h says); RR, RNR and REJ from the remote.
#pragma once

#include <cstdint>
#include <string>

#include "link/retransmission.h"
#include "platform/bytes.h"

class Station;

// A file transfer owns the link of the channel in hand: no queued text goes.
bool TransferRunning(Station& s);
void QueueTxText(Station& s, const std::string& text);
void ServiceTxQueue(Station& s);
void SendIFrame(Station& s, const std::string& text);
void SendRR_KISS(Station& s, bool pollFinal, bool response);
void AcceptIFrame(Station& s, int ns, int nr, std::uint8_t pid, const Bytes& info);
void HandleRR_KISS(Station& s, std::uint8_t c, const Bytes& frame);
void HandleREJ(Station& s, const Bytes& frame, std::uint8_t c);
