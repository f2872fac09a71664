// Information transfer inside the connection: the outgoing text queue sent in
// I-frames of at most the text field's length (200 characters unless set), up
// to k in flight; received I-frames taken in sequence and acknowledged (when,
// link/received_acknowledgement.h says); RR, RNR and REJ from the remote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/ax25_codec.h"
#include "link/retransmission.h"
#include "platform/bytes.h"

class LinkLayer;
struct Link;

// A file transfer owns the link: no queued text goes.
bool TransferRunning(LinkLayer& layer, Link& link);
// The text waiting to be sent is dropped: a file transfer that ends takes it along.
void ClearTxQueue(Link& link);
// The send queue can take this many more bytes within its limit.
bool TxQueueHasRoom(const Link& link, std::size_t bytes);
// Text that would pass the queue's limit is refused whole: nothing partial goes.
void QueueTxText(LinkLayer& layer, Link& link, const std::string& text);
void ServiceTxQueue(LinkLayer& layer, Link& link);
void SendIFrame(LinkLayer& layer, Link& link, const std::string& text);
void SendRR_KISS(LinkLayer& layer, Link& link, bool pollFinal, bool response);
void AcceptIFrame(LinkLayer& layer, Link& link, int ns, int nr, std::uint8_t pid,
                  const Bytes& info);
// RR or RNR, and REJ, as parsed in the link's modulo.
void HandleRR_KISS(LinkLayer& layer, Link& link, const Ax25Frame& f);
void HandleREJ(LinkLayer& layer, Link& link, const Ax25Frame& f);
