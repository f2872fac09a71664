// The YAPP sender. Only AX.25 acknowledgements move the data on: data I-frames
// go out while the link's window is open, and a REJ sends the rejected frames
// again from the link's store of unacknowledged I-frames.
#include "yapp/yapp_sender.h"

#include <algorithm>

#include "link/information_transfer.h"
#include "link/received_acknowledgement.h"
#include "link/retransmission.h"
#include "station/station.h"
#include "yapp/yapp_cancel.h"
#include "yapp/yapp_file_read.h"
#include "yapp/yapp_link.h"
#include "yapp/yapp_packets.h"

namespace {
void InitSendState(YappState& y, YappFile file) {
    y.YappTxPath = std::move(file.path);
    y.YappTxFileName = file.name;
    y.YappTxFileSize = y.YappTxHeaderSize = file.size;
    y.YappTxFilePos = 0;
    y.YappTxBlockTotal = y.YappTxBlockPos = y.YappTxBlockDataLen = 0;
    y.YappTxBlockPending = y.YappTxBlockFinal = false;
    y.YappTxBlock.clear();
    y.YappMode = 2;
    y.TxState = TX_WAIT_RR;
    y.YappTxActive = true;
}

// With a window the packets run on from one I-frame into the next, so that every
// frame is full, and ET follows the last block at once: waiting for AF first
// would cost the channel a turn-round for nothing, and the link delivers the
// two in order.
bool PacketsRunOn(const Station& s, int ch) { return s.link(ch).MaxOutstanding > 1; }

// Back to no transfer; the queue is emptied with it.
void EndSend(Station& s, int ch) {
    s.yapp(ch).YappTxActive = false;
    s.yapp(ch).YappMode = 0;
    s.yapp(ch).TxState = TX_IDLE;
    s.yapp(ch).YappRxState = RX_IDLE;
    YappReset(s, ch);
    ClearTxQueue(s.link(ch));
}

// The file can no longer be read: the receiver is told by CN.
void AbandonSend(Station& s, int ch) {
    EndSend(s, ch);
    SendYappCancel(s, ch, "File read error");
    s.out(ch).AppendConverseText("\r\ncmd:");
    s.progress(ch).StopTimer();
    s.progress(ch).Close();
}

void CompleteSend(Station& s, int ch) {
    const std::string name = s.yapp(ch).YappTxFileName;
    EndSend(s, ch);
    s.out(ch).AppendConverseText("*** YAPP complete: " + name + "\r\n");
    s.out(ch).AppendConverseText("\r\ncmd:");
    s.progress(ch).TransferComplete(name);
    s.progress(ch).Close();
}

void HandleYappAck(Station& s, int ch, std::uint8_t value) {
    YappState& y = s.yapp(ch);
    if (y.TxState == TX_WAIT_RR && value == yapp::kAckRR) {
        y.TxState = TX_WAIT_RF;
        y.YappTxActive = true;
        YappSendHeader(s, ch);
    } else if (y.TxState == TX_WAIT_RF && (value == yapp::kAckRF || value == yapp::kAckRR)) {
        y.TxState = TX_DATA;
        y.YappTxFilePos = 0;
        YappSendWhileWindowOpen(s, ch);
    } else if (y.TxState == TX_DATA && value == yapp::kAckAF) {
        y.TxState = TX_WAIT_AT;
        SendYappFrame(s, ch, {yapp::ET, 0x01});
    } else if (y.TxState == TX_WAIT_AT && value == yapp::kAckAT) {
        CompleteSend(s, ch);
    }
}

// The receiver's packets in one I-frame, in order; AF and AT may share one.
void HandleReceiverPackets(Station& s, int ch, const Bytes& info) {
    for (std::size_t at = 0; at + 2 <= info.size(); at += 2) {
        switch (info[at]) {
            case yapp::ACK:
                HandleYappAck(s, ch, info[at + 1]);
                break;
            case yapp::CN:
                EndSend(s, ch);
                s.out(ch).AppendConverseText("*** YAPP cancelled\r\n");
                return s.out(ch).AppendConverseText("\r\ncmd:");
            case yapp::SI:
                return s.out(ch).AppendConverseText(
                    "*** YAPP send request refused: a transfer is in progress\r\n");
            default:
                return;
        }
    }
}

// The next bytes of the block on its way, as many as the frame has room for.
void TakeFromBlock(YappState& y, Bytes& frame, std::size_t field) {
    const auto room = static_cast<std::int32_t>(field - frame.size());
    const std::int32_t n = std::min(room, y.YappTxBlockTotal - y.YappTxBlockPos);
    const auto from = y.YappTxBlock.begin() + y.YappTxBlockPos;
    frame.insert(frame.end(), from, from + n);
    y.YappTxBlockPos += n;
}

// The block on its way is all sent: its data counts. True when it was the file's last.
bool CountSentBlock(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    if (!y.YappTxBlockPending) return false;
    y.YappTxBlockPending = false;
    y.YappTxFilePos += y.YappTxBlockDataLen;
    s.progress(ch).UpdateProgress(y.YappTxFilePos, y.YappTxFileSize);
    return y.YappTxBlockFinal;
}

// The block on its way is counted, and the next block is read. False when the
// file has no more, or cannot be read (the send ends).
bool StartNextBlock(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    if (CountSentBlock(s, ch)) return false;
    const std::int32_t remaining = y.YappTxFileSize - y.YappTxFilePos;
    if (remaining < 1) return false;
    const auto data = ReadYappFilePiece(s, ch, y.YappTxPath, y.YappTxFilePos,
                                        std::min(remaining, yapp::kMaxBlockData));
    if (!data) {
        AbandonSend(s, ch);
        return false;
    }
    YappDataBlock block = BuildYappDataBlock(*data, remaining <= yapp::kMaxBlockData);
    if (block.final && PacketsRunOn(s, ch)) block.bytes.insert(block.bytes.end(), {yapp::ET, 0x01});
    y.YappTxBlock = std::move(block.bytes);
    y.YappTxBlockTotal = static_cast<std::int32_t>(y.YappTxBlock.size());
    y.YappTxBlockFinal = block.final;
    y.YappTxBlockDataLen = block.dataLen;
    y.YappTxBlockPos = 0;
    y.YappTxBlockPending = true;
    return true;
}
}  // namespace

void YappStartSend(Station& s, int ch, const std::string& path) {
    if (!s.link(ch).SessionActive) {
        s.out(ch).AppendConverseText("*** Not connected\r\n");
        return;
    }
    // A receive may have begun while the file dialog was open.
    if (s.yapp(ch).YappMode == 2) {
        s.out(ch).AppendConverseText("*** YAPP transfer already in progress\r\n");
        return;
    }
    std::optional<YappFile> file = OpenYappFile(s, ch, path);
    if (!file) return;
    if (!BuildYappHeader(file->name, file->size)) {
        s.out(ch).AppendConverseText(
            "*** YAPP ERROR: File name too long for a YAPP header: " + file->name + "\r\n");
        return;
    }
    InitSendState(s.yapp(ch), std::move(*file));
    const YappState& y = s.yapp(ch);
    s.out(ch).AppendConverseText("*** YAPP sending: " + y.YappTxFileName + " (" +
                                 std::to_string(y.YappTxFileSize) + " bytes)\r\n");
    s.progress(ch).StartTransfer("Sending", y.YappTxFileName, y.YappTxFileSize);
    SendYappFrame(s, ch, {yapp::SI, 0x01});
}

void SendYappFrame(Station& s, int ch, const Bytes& bytes) {
    SendInformation(s.links, s.link(ch), bytes);
}

void YappSendHeader(Station& s, int ch) {
    // The length was checked when the send started.
    SendYappFrame(s, ch, *BuildYappHeader(s.yapp(ch).YappTxFileName, s.yapp(ch).YappTxHeaderSize));
}

void YappSendNextBlock(Station& s, int ch) {
    const YappState& y = s.yapp(ch);
    if (y.YappTxBlockPending && y.YappTxBlockPos < y.YappTxBlockTotal)
        return YappSendSegment(s, ch);
    if (StartNextBlock(s, ch)) YappSendSegment(s, ch);
}

void YappSendSegment(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    if (!y.YappTxBlockPending) return;
    if (y.YappTxBlockPos >= y.YappTxBlockTotal) {
        y.YappTxBlockPending = false;
        return;
    }
    const std::size_t field = s.link(ch).Parameters.yappField;
    Bytes frame;
    TakeFromBlock(y, frame, field);
    while (PacketsRunOn(s, ch) && frame.size() < field && !y.YappTxBlockFinal) {
        if (!StartNextBlock(s, ch)) break;
        TakeFromBlock(y, frame, field);
    }
    // Once the final block and its ET are handed over, only AT is awaited.
    if (y.YappTxBlockFinal && y.YappTxBlockPos == y.YappTxBlockTotal && PacketsRunOn(s, ch)) {
        CountSentBlock(s, ch);
        y.TxState = TX_WAIT_AT;
    }
    if (y.YappTxActive) SendYappFrame(s, ch, frame);
}

void YappTxHandleAck(Station& s, int ch, const Bytes& info) {
    const int sentBefore = s.link(ch).SendSeq;
    HandleReceiverPackets(s, ch, info);
    // Every I-frame is acknowledged: by the N(R) of our answer, or else by an
    // RR. The receiver's AT in particular gets no answer of its own.
    if (s.link(ch).SendSeq == sentBefore) AcknowledgeReceived(s.links, s.link(ch));
}

bool IsTextBeforeYappAnswer(const Station& s, int ch, const Bytes& info) {
    if (s.yapp(ch).TxState != TX_WAIT_RR || info.empty()) return false;
    return info[0] != yapp::ACK && info[0] != yapp::CN && info[0] != yapp::SI;
}

void YappTxHandleRR(Station& s, int ch, bool pollCommand) {
    YappSendWhileWindowOpen(s, ch);
    if (pollCommand) SendRR_KISS(s.links, s.link(ch), true, true);
}

void YappSendWhileWindowOpen(Station& s, int ch) {
    auto& c = s.link(ch);
    while (s.yapp(ch).TxState == TX_DATA && LinkWindowOpen(s.link(ch))) {
        const int sent = c.SendSeq;
        YappSendNextBlock(s, ch);
        if (c.SendSeq == sent) return;
    }
}

// The link keeps every I-frame until it is acknowledged: the frames from the
// REJ's N(R) on go out again under their own N(S), so the receiver gets the
// rejected segment itself. New segments follow while the window has room, as
// after an RR.
void YappTxHandleREJ(Station& s, int ch) {
    const int state = s.yapp(ch).TxState;
    // Frames of the file are still kept when the end of transmission ran on.
    if (state != TX_DATA && !(state == TX_WAIT_AT && PacketsRunOn(s, ch))) return;
    ResendUnacknowledged(s.links, s.link(ch));
    YappSendWhileWindowOpen(s, ch);
}
