// Reading the header packet: the first field is the name, the second the size
// in decimal digits (spaces removed, digits read up to the first other byte).
#include "yapp/yapp_header.h"

#include <limits>

#include "station/station.h"
#include "yapp/received_file_name.h"
#include "yapp/yapp_packets.h"
#include "yapp/yapp_receiver.h"

namespace {
std::int32_t LeadingNumber(const std::string& field) {
    std::int64_t value = 0;
    for (char c : field) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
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

void AcceptYappHeader(Station& s, int ch, const Bytes& packet) {
    YappState& y = s.yapp(ch);
    const YappHeader header = ParseYappHeader(packet);
    y.YappRxFileName = header.fileName;
    y.YappRxExpectedSize = header.size;
    y.YappRxReceived = 0;
    y.YappRxData.clear();
    y.YappRxReported = 0;
    y.YappRxFinalized = false;
    s.out(ch).AppendConverseText("*** YAPP receiving: " + y.YappRxFileName + " (" +
                                 std::to_string(y.YappRxExpectedSize) + " bytes)\r\n");
    s.progress(ch).StartTransfer("Receiving", y.YappRxFileName, y.YappRxExpectedSize);
    SendYappAck(s, ch, yapp::kAckRF);
    y.YappRxState = WAIT_DATA;
}
