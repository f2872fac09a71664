// Reading the header packet: the first field is the name, the second the size
// in decimal digits (spaces removed, digits read up to the first other byte);
// a size without a digit, or beyond 32 bits, is no size.
#include "yapp/yapp_header.h"

#include <limits>

#include "station/station.h"
#include "yapp/receive_refusal.h"
#include "yapp/received_file_name.h"
#include "yapp/yapp_packets.h"
#include "yapp/yapp_receiver.h"
#include "yapp/yapp_save.h"

namespace {
std::optional<std::int32_t> LeadingNumber(const std::string& field) {
    std::int64_t value = 0;
    bool digits = false;
    for (char c : field) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        digits = true;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
}  // namespace

YappHeader ParseYappHeader(const Bytes& packet) {
    const std::string text(packet.begin() + 2, packet.begin() + 2 + packet[1]);
    const auto end = text.find('\0');
    YappHeader header;
    header.fileName = SafeReceivedFileName(text.substr(0, end));
    if (end != std::string::npos) {
        const auto next = text.find('\0', end + 1);
        header.size = LeadingNumber(text.substr(end + 1, next - end - 1));
    }
    return header;
}

bool AcceptYappHeader(Station& s, int ch, const Bytes& packet) {
    YappState& y = s.yapp(ch);
    const YappHeader header = ParseYappHeader(packet);
    y.YappRxFileName = header.fileName;
    y.YappRxExpectedSize = header.size.value_or(0);
    y.YappRxReceived = 0;
    y.YappRxReported = 0;
    y.YappRxFinalized = false;
    if (const auto refusal = RefusalOfAnnouncedFile(s, header)) {
        AbandonYappReceive(s, ch, refusal->cancelReason,
                           "*** YAPP receive refused: " + y.YappRxFileName + " from " +
                               s.link(ch).RemoteCallsign + " - " + refusal->why + "\r\n");
        return false;
    }
    if (!StartReceivedFile(s, ch, y.YappRxFileName)) {
        AbandonYappReceive(s, ch, kYappNotSaved,
                           "*** YAPP receive failed: " + y.YappRxFileName + "\r\n");
        return false;
    }
    s.out(ch).AppendConverseText("*** YAPP receiving: " + y.YappRxFileName + " (" +
                                 std::to_string(y.YappRxExpectedSize) + " bytes)\r\n");
    s.progress(ch).StartTransfer("Receiving", y.YappRxFileName, y.YappRxExpectedSize);
    SendYappAck(s, ch, yapp::kAckRF);
    y.YappRxState = WAIT_DATA;
    return true;
}
