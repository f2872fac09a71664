// Fuzz target: the YAPP receiver of a connected station, fed by the remote's
// I-frames in sequence: send-inits, well-formed packets with any name, size
// and data, arbitrary information fields in every state, and other frames and
// ticks between them. The reassembly buffer stays bounded, and received files
// land in the receive folder and nowhere else.
#include <cstdint>
#include <filesystem>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "support/ax25_frames.h"
#include "support/temp_folder.h"
#include "support/test_station.h"
#include "yapp/received_file_name.h"
#include "yapp/yapp_packets.h"

namespace fs = std::filesystem;

namespace {

// The longest packet the receiver waits for, and an information field after it.
constexpr std::int32_t kMaxWaitingBytes = 260 + 255;

// One YAPP packet of a kind the fuzzer picks, its fields from the input.
Bytes Packet(FuzzInput& in) {
    switch (in.Byte() % 5) {
        case 0: {  // HD: name 00 size 00
            std::string fields = in.Text();
            fields += '\0';
            fields += in.Text();
            fields += '\0';
            const std::string name = fields.substr(0, fields.find('\0'));
            const std::string safe = SafeReceivedFileName(name);
            FUZZ_CHECK(!safe.empty() && safe != "." && safe != ".." &&
                       safe.find('/') == std::string::npos);
            Bytes hd{yapp::HD, static_cast<std::uint8_t>(fields.size())};
            hd.insert(hd.end(), fields.begin(), fields.end());
            return hd;
        }
        case 1: {  // DT, final form when asked
            const std::uint8_t flags = in.Byte();
            Bytes data = in.Run();
            Bytes dt{yapp::DT, static_cast<std::uint8_t>(data.size())};
            dt.insert(dt.end(), data.begin(), data.end());
            if (flags & 1) dt.insert(dt.end(), {yapp::EF, 0x01});
            return dt;
        }
        case 2:
            return {yapp::EF, in.Byte()};
        case 3:
            return {yapp::ET, in.Byte()};
        default:
            return {yapp::CN, in.Byte()};
    }
}

void SendInfo(TestStation& t, int ns, const Bytes& info) {
    Bytes frame = Ax25("N0CALL", "Q1AB", Marking::Command, IControl(t.s.link(0).SendSeq, ns));
    frame.push_back(0xF0);
    frame.insert(frame.end(), info.begin(), info.end());
    t.Receive(frame);
}

void Step(TestStation& t, FuzzInput& in) {
    const int inSequence = t.s.link(0).RecvSeq;
    switch (in.Byte() % 6) {
        case 0:
            SendInfo(t, inSequence, {yapp::SI, 0x01});
            break;
        case 1:
            SendInfo(t, inSequence, Packet(in));
            break;
        case 2:
            SendInfo(t, inSequence, in.Run());
            break;
        case 3:  // out of sequence, or a repeat
            SendInfo(t, in.Byte() % 8, in.Run());
            break;
        case 4: {
            const Marking marking = in.Byte() & 1 ? Marking::Command : Marking::Response;
            t.Receive(Ax25("N0CALL", "Q1AB", marking, in.Byte()));
            break;
        }
        case 5:
            t.RunFor(in.Byte() / 10.0);
            t.log.clear();
            break;
    }
}

void CheckFiles(const TempFolder& dir) {
    const fs::path received = dir / "prog" / "Received";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.path() == dir / "prog" || entry.path() == received) continue;
        FUZZ_CHECK(entry.path().parent_path() == received && entry.is_regular_file());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder dir;
    fs::remove_all(dir / "prog");
    fs::create_directory(dir / "prog");
    FuzzInput in(data, size);
    TestStation t("N0CALL", dir / "prog");
    t.Connect("Q1AB");
    for (int steps = 0; !in.Done() && steps < 256; ++steps) {
        Step(t, in);
        const YappState& y = t.s.yapp(0);
        FUZZ_CHECK(y.YappRxBufferCount >= 0 && y.YappRxBufferCount <= kMaxWaitingBytes);
        FUZZ_CHECK(y.YappRxBufferCount <= static_cast<std::int32_t>(y.YappRxBuffer.size()));
        FUZZ_CHECK(y.YappMode == 0 || y.YappMode == 2);
        t.carrier.written.clear();
        t.out.Clear();
    }
    CheckFiles(dir);
    return 0;
}
