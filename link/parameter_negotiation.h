// XID parameter negotiation on a link that is up. Our "2.2 first" call sends
// one XID command with P after the UA, and no I-frame goes until it is
// settled: the answer sets the window, the information fields and SREJ, each
// the lesser of the two ends'; FRMR or DM keeps the link with 2.0's window,
// fields and REJ; silence for T1, or the remote resetting the link in answer,
// keeps it as it came up. Each refusal is remembered for the station. Unless
// the operator keeps to 2.0, an XID command from the remote is answered with
// the values agreed, which both ends then use.
#pragma once

#include "platform/bytes.h"

class LinkLayer;
struct Link;

// After the UA to our call: the XID, unless the operator does not call with
// 2.2 first or the remote is known to refuse it.
void StartNegotiation(LinkLayer& layer, Link& link);
// An XID command or response received for the link.
void HandleXid(LinkLayer& layer, Link& link, const Bytes& frame);
// FRMR or DM from the remote while our XID awaits its answer.
void XidRefused(LinkLayer& layer, Link& link);
// The remote reset the link while our XID awaited its answer: its stack does
// not know XID.
void XidAnsweredWithReset(LinkLayer& layer, Link& link);
// The service tick's step: our XID unanswered for T1.
void CheckXidTimeout(LinkLayer& layer, Link& link);
