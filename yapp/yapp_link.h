// Where the station's link router (station/link_router.h) hands a YAPP transfer
// its link's frames: I-frames, RR and REJ while YappMode is 2, and the start of
// a receive when a send-init packet (05 01) arrives.
#pragma once

#include "platform/bytes.h"

class Station;

// Clears the transfer state of both directions.
void YappReset(Station& s);
// An I-frame's information while the sender owns the link (TxState >= 10);
// it may carry several of the receiver's packets.
void YappTxHandleAck(Station& s, const Bytes& info);
// True for an I-frame that reaches the sender before the receiver's first
// answer and is no YAPP packet: the remote's text, sent before our send-init
// reached it, shown as any text is.
bool IsTextBeforeYappAnswer(const Station& s, const Bytes& info);
// An I-frame's information while the receiver owns the link.
void YappReceiveData(Station& s, const Bytes& info);
// An I-frame of the connection that starts with 05 01; ns is its N(S).
void YappReceiveStart(Station& s, int ns, const Bytes& info);
// An RR or RNR during a receive (YappRxActive); pollCommand: a command with P set.
void YappRxHandleRR(Station& s, bool pollCommand);
// An RR or RNR during a send (YappTxActive).
void YappTxHandleRR(Station& s, bool pollCommand);
// A REJ during a send (TxState >= 10), its N(R) already taken by the link.
void YappTxHandleREJ(Station& s);
// An I-frame outside a transfer: true when it is what is left of a transfer
// this station ended (yapp/yapp_cancel.h), to be acknowledged and dropped.
bool DropYappLeftover(Station& s, const Bytes& info);
