// Where the station's link router (station/link_router.h) hands a YAPP transfer
// its link's frames: I-frames, RR and REJ while YappMode is 2, and the start of
// a receive when a send-init packet (05 01) arrives.
#pragma once

#include "platform/bytes.h"

class Station;

// Clears the transfer state of both directions.
void YappReset(Station& s, int ch);
// An I-frame's information while the sender owns the link (TxState >= 10);
// it may carry several of the receiver's packets.
void YappTxHandleAck(Station& s, int ch, const Bytes& info);
// True for an I-frame that reaches the sender before the receiver's first
// answer and is no YAPP packet: the remote's text, sent before our send-init
// reached it, shown as any text is.
bool IsTextBeforeYappAnswer(const Station& s, int ch, const Bytes& info);
// An I-frame's information while the receiver owns the link.
void YappReceiveData(Station& s, int ch, const Bytes& info);
// An I-frame of the connection that starts with 05 01, taken in sequence by the link.
void YappReceiveStart(Station& s, int ch);
// An RR or RNR during a receive (YappRxActive); pollCommand: a command with P set.
void YappRxHandleRR(Station& s, int ch, bool pollCommand);
// An RR or RNR during a send (YappTxActive).
void YappTxHandleRR(Station& s, int ch, bool pollCommand);
// A REJ during a send (TxState >= 10), its N(R) already taken by the link.
void YappTxHandleREJ(Station& s, int ch);
// An I-frame outside a transfer: true when it is what is left of a transfer
// this station ended (yapp/yapp_cancel.h), to be acknowledged and dropped.
bool DropYappLeftover(Station& s, int ch, const Bytes& info);
