// YappReset: clears the transfer state of both directions; the temporary file
// of a receive cut short goes with it. YappMode and YappRxState are left to
// the callers, which set them themselves.
#include "station/station.h"
#include "yapp/yapp_link.h"

void YappReset(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    y.YappRxFinalized = false;
    y.YappRxReceived = 0;
    y.YappRxFile.Discard();
    y.TxState = TX_IDLE;
    y.YappRxFileName.clear();
    y.YappRxExpectedSize = 0;
    y.YappTxFilePos = 0;
    y.YappRxBuffer.assign(kYappRxBufferStart, 0);
    y.YappRxBufferCount = 0;
    y.YappRxActive = false;
    y.YappTxActive = false;
}
