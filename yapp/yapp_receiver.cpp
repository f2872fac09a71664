// The YAPP receiver. Packets are cut from the reassembly buffer by the framing
// of the current state and handed to the handler of that state. Data packets
// are read by their own length, and an end-of-file mark behind one is its own
// EF packet, so short blocks in mid-file from other stations' senders are taken.
#include "yapp/yapp_receiver.h"

#include <algorithm>

#include "link/information_transfer.h"
#include "link/received_acknowledgement.h"
#include "link/retransmission.h"
#include "station/station.h"
#include "yapp/yapp_cancel.h"
#include "yapp/yapp_header.h"
#include "yapp/yapp_link.h"
#include "yapp/yapp_packets.h"
#include "yapp/yapp_save.h"

namespace {
struct Framing {
    enum Kind { Wait, Drop, Take } kind;
    std::size_t length = 0;
};

bool IsEndPacket(std::uint8_t b) { return b == yapp::EF || b == yapp::ET || b == yapp::CN; }

std::size_t DataPacketLength(std::uint8_t n) { return (n ? n : yapp::kMaxBlockData) + 2; }

// What the front of the buffer holds for the current state.
Framing FramePacket(const YappState& y) {
    const auto count = static_cast<std::size_t>(y.YappRxBufferCount);
    const Bytes& b = y.YappRxBuffer;
    if (count < 2) return {Framing::Wait};
    switch (y.YappRxState) {
        case WAIT_HEADER:
            if (b[0] != yapp::HD) return {Framing::Drop, 1};
            return count < b[1] + 2u ? Framing{Framing::Wait} : Framing{Framing::Take, b[1] + 2u};
        case WAIT_DATA: {
            if (IsEndPacket(b[0])) return {Framing::Take, 2};
            if (b[0] != yapp::DT) return {Framing::Drop, 1};
            const std::size_t length = DataPacketLength(b[1]);
            if (count < length) return {Framing::Wait};
            // The final form: the EF already behind the block is taken with it.
            if (count >= length + 2 && b[length] == yapp::EF) return {Framing::Take, length + 2};
            return {Framing::Take, length};
        }
        case WAIT_EOT:
            return IsEndPacket(b[0]) ? Framing{Framing::Take, 2} : Framing{Framing::Drop, 1};
        default:
            return {Framing::Wait};
    }
}

void Consume(YappState& y, std::size_t k) {
    std::copy(y.YappRxBuffer.begin() + k, y.YappRxBuffer.begin() + y.YappRxBufferCount,
              y.YappRxBuffer.begin());
    y.YappRxBufferCount -= static_cast<std::int32_t>(k);
}

void FailReceive(Station& s, int ch, const std::string& cancelReason) {
    AbandonYappReceive(s, ch, cancelReason,
                       "*** YAPP receive failed: " + s.yapp(ch).YappRxFileName + "\r\n");
}

// False when the pass ends here: the data ran past the announced size or
// could not be written, and the receive is cancelled.
bool AcceptData(Station& s, int ch, const Bytes& packet) {
    YappState& y = s.yapp(ch);
    const std::size_t length = DataPacketLength(packet[1]);
    const std::int64_t received =
        std::int64_t{y.YappRxReceived} + static_cast<std::int64_t>(length - 2);
    if (received > y.YappRxExpectedSize) {
        s.out(ch).AppendConverseText("*** YAPP ERROR: More data than announced (" +
                                     std::to_string(received) + "/" +
                                     std::to_string(y.YappRxExpectedSize) + " bytes)\r\n");
        FailReceive(s, ch, "More data than announced");
        return false;
    }
    if (!WriteReceivedBlock(s, ch, Bytes(packet.begin() + 2, packet.begin() + length))) {
        FailReceive(s, ch, kYappNotSaved);
        return false;
    }
    y.YappRxReceived = static_cast<std::int32_t>(received);
    y.YappRxReported = y.YappRxReceived;
    s.progress(ch).UpdateProgress(y.YappRxReported, y.YappRxExpectedSize);
    if (packet.size() > length) {
        SendYappAck(s, ch, yapp::kAckAF);
        y.YappRxState = WAIT_EOT;
    }
    return true;
}

// EF, ET or CN; false when the pass ends here.
bool HandleEndPacket(Station& s, int ch, std::uint8_t kind) {
    switch (kind) {
        case yapp::EF:
            SendYappAck(s, ch, yapp::kAckAF);
            s.yapp(ch).YappRxState = WAIT_EOT;
            return true;
        case yapp::ET:
            FinalizeYappReceive(s, ch);
            return false;
        default:
            SendYappAck(s, ch, yapp::kAckCA);
            YappRxCancelled(s, ch);
            return false;
    }
}

// False when the pass ends here.
bool HandlePacket(Station& s, int ch, const Bytes& packet) {
    if (s.yapp(ch).YappRxState == WAIT_HEADER) return AcceptYappHeader(s, ch, packet);
    if (packet[0] == yapp::DT) return AcceptData(s, ch, packet);
    return HandleEndPacket(s, ch, packet[0]);
}

// The size check and the save; false after the converse line saying why not.
bool KeepReceivedFile(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    if (y.YappRxReceived < y.YappRxExpectedSize) {
        s.out(ch).AppendConverseText("*** YAPP ERROR: Incomplete file (" +
                                     std::to_string(y.YappRxReceived) + "/" +
                                     std::to_string(y.YappRxExpectedSize) + " bytes)\r\n");
        return false;
    }
    return NameReceivedFile(s, ch);
}

// Out of YAPP mode: text flows again.
void EndReceive(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    y.YappRxFinalized = true;
    y.YappMode = 0;
    y.YappRxActive = false;
    y.YappTxActive = false;
    y.YappRxState = RX_IDLE;
}

void RunPacketLoop(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    while (y.YappRxBufferCount > 0) {
        const Framing f = FramePacket(y);
        if (f.kind == Framing::Wait) return;
        if (f.kind == Framing::Take) {
            const Bytes packet(y.YappRxBuffer.begin(), y.YappRxBuffer.begin() + f.length);
            Consume(y, f.length);
            if (!HandlePacket(s, ch, packet)) return;
        } else {
            Consume(y, f.length);
        }
    }
}
}  // namespace

void SendYappAck(Station& s, int ch, std::uint8_t value) {
    s.yapp(ch).YappRxAnswer.insert(s.yapp(ch).YappRxAnswer.end(), {yapp::ACK, value});
}

void SendYappAnswer(Station& s, int ch) {
    Bytes& answer = s.yapp(ch).YappRxAnswer;
    if (answer.empty()) return;
    SendInformation(s.links, s.link(ch), answer);
    answer.clear();
}

// Frames we sent before the send-init stay kept until acknowledged: the ack
// waits behind them when they fill the window, and the RR then answers the
// send-init meanwhile.
void YappReceiveStart(Station& s, int ch) {
    YappReset(s, ch);
    YappState& y = s.yapp(ch);
    y.YappMode = 2;
    y.YappRxActive = true;
    y.YappTxActive = false;
    y.YappRxState = WAIT_HEADER;
    const int sentBefore = s.link(ch).SendSeq;
    SendYappAck(s, ch, yapp::kAckRR);
    SendYappAnswer(s, ch);
    // With several frames in flight the ack's own N(R) is the acknowledgement:
    // a second frame would only hold the channel before the header can come.
    if (s.link(ch).MaxOutstanding <= 1 || s.link(ch).SendSeq == sentBefore)
        AcknowledgeReceived(s.links, s.link(ch));
}

void YappReceiveData(Station& s, int ch, const Bytes& info) {
    YappState& y = s.yapp(ch);
    const std::size_t needed = y.YappRxBufferCount + info.size();
    if (needed > y.YappRxBuffer.size()) y.YappRxBuffer.resize(2 * needed + 1);
    std::copy(info.begin(), info.end(), y.YappRxBuffer.begin() + y.YappRxBufferCount);
    y.YappRxBufferCount += static_cast<std::int32_t>(info.size());

    const int sentBefore = s.link(ch).SendSeq;
    RunPacketLoop(s, ch);
    SendYappAnswer(s, ch);
    // A frame the answer does not acknowledge, data blocks whole or in part
    // among them, is acknowledged by an RR: one for the frame, however many
    // blocks it ends.
    if (s.link(ch).SendSeq == sentBefore) AcknowledgeReceived(s.links, s.link(ch));
}

void YappRxHandleRR(Station& s, int ch, bool pollCommand) {
    if (s.yapp(ch).YappRxState == WAIT_EOT) {
        SendYappAck(s, ch, yapp::kAckAF);
        SendYappAnswer(s, ch);
    } else if (pollCommand) {
        SendRR_KISS(s.links, s.link(ch), true, true);
    }
}

void FinalizeYappReceive(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    if (y.YappRxFinalized) return;
    const std::string name = y.YappRxFileName;
    if (!KeepReceivedFile(s, ch)) return FailReceive(s, ch, kYappNotSaved);
    SendYappAck(s, ch, yapp::kAckAT);
    EndReceive(s, ch);
    s.out(ch).AppendConverseText("*** YAPP received: " + name + "\r\n");
    s.out(ch).AppendConverseText("\r\ncmd:");
    s.progress(ch).TransferComplete(name);
    s.progress(ch).Close();
}

void AbandonYappReceive(Station& s, int ch, const std::string& cancelReason,
                        const std::string& converseLine) {
    s.yapp(ch).YappRxFile.Discard();
    EndReceive(s, ch);
    SendYappAnswer(s, ch);
    SendYappCancel(s, ch, cancelReason);
    s.out(ch).AppendConverseText(converseLine);
    s.out(ch).AppendConverseText("\r\ncmd:");
    s.progress(ch).StopTimer();
    s.progress(ch).Close();
}

void YappRxCancelled(Station& s, int ch) {
    YappState& y = s.yapp(ch);
    y.YappRxFile.Discard();
    y.YappMode = 0;
    y.YappRxState = RX_IDLE;
    y.YappRxActive = false;
    s.out(ch).AppendConverseText("*** YAPP transfer cancelled\r\n");
    s.out(ch).AppendConverseText("\r\ncmd:\r\n");
}
