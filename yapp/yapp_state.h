// YAPP transfer state of both directions. YappMode is 2 while a transfer in
// either direction owns the link; the receiver's and the sender's fields keep
// the names the rest of the program knows them by.
#pragma once

#include <cstdint>
#include <string>

#include "platform/atomic_file.h"
#include "platform/bytes.h"

enum YappTxStates : std::int16_t {
    TX_IDLE = 0,
    TX_WAIT_RR = 10,
    TX_WAIT_RF = 11,
    TX_DATA = 12,
    TX_WAIT_AT = 14
};
enum YappRxStates : std::int16_t { RX_IDLE = 0, WAIT_HEADER = 2, WAIT_DATA = 3, WAIT_EOT = 4 };

inline constexpr std::size_t kYappRxBufferStart = 4096;

// What may still arrive of a transfer this station has ended, and is not text
// for the converse pane: after the operator's cancel, everything until the link
// ends; after this station's CN, the remote's CA answering it.
enum class YappLeftovers : std::int8_t { None, UntilLinkEnds, CancelAck };

struct YappState {
    int YappMode = 0;

    // Receiver.
    std::int16_t YappRxState = RX_IDLE;
    bool YappRxActive = false;
    Bytes YappRxBuffer = Bytes(kYappRxBufferStart);
    std::int32_t YappRxBufferCount = 0;
    std::string YappRxFileName;
    std::int32_t YappRxExpectedSize = 0;
    std::int32_t YappRxReceived = 0;
    std::int32_t YappRxReported = 0;
    StreamedFile YappRxFile;  // the data as it arrives, named only once whole
    bool YappRxFinalized = false;
    Bytes YappRxAnswer;  // the answers to the packets of one I-frame, sent in one

    // Sender.
    std::int16_t TxState = TX_IDLE;
    bool YappTxActive = false;
    std::string YappTxPath;  // read a block at a time as the data goes out
    std::string YappTxFileName;
    std::int32_t YappTxFileSize = 0;
    std::int32_t YappTxHeaderSize = 0;
    std::int32_t YappTxFilePos = 0;
    Bytes YappTxBlock;
    std::int32_t YappTxBlockTotal = 0;
    std::int32_t YappTxBlockPos = 0;
    bool YappTxBlockPending = false;
    std::int32_t YappTxBlockDataLen = 0;
    bool YappTxBlockFinal = false;

    YappLeftovers Leftovers = YappLeftovers::None;
};
