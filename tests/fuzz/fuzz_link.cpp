// Fuzz target: a connected station receiving whatever the carrier brings. The
// input is a script of steps: raw carrier bytes, frames from the remote to us
// or to other stations with any control byte and content, frames from anyone,
// ticks of the clock and typed lines. After every step the KISS buffer is
// within its bounds, the connection's counters are in range, the outstanding
// count is the frames kept for sending again, and every byte written is a
// well-formed KISS frame around an AX.25 frame.
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "link/ax25_codec.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"

namespace {

void CheckKissBuffer(const KissBuffer& k) {
    FUZZ_CHECK(k.KissRxCount >= 0 && k.KissRxCount <= static_cast<int>(k.KissRxBuffer.size()));
    // After a pass at most one unclosed frame is left.
    FUZZ_CHECK(k.KissRxCount <= kMaxKissFrameBytes + 2);
}

void CheckConnection(const Link& c) {
    FUZZ_CHECK(c.OutstandingCount >= 0 && c.OutstandingCount <= 7);
    FUZZ_CHECK(c.Unacknowledged.size() <= 7);
    // The outstanding count is the frames kept for sending again, V(A) to V(S).
    FUZZ_CHECK(c.OutstandingCount == static_cast<int>(c.Unacknowledged.size()));
    FUZZ_CHECK(SequenceDistance(c.SendSeq, c.AckSeq, c.modulo) == c.OutstandingCount);
    FUZZ_CHECK(c.SabmRetryCount >= 0 && c.DiscRetryCount >= 0);
}

void CheckWritten(FakeCarrier& carrier) {
    for (const Bytes& kiss : carrier.written) {
        FUZZ_CHECK(kiss.size() >= 3 && kiss.front() == FEND && kiss[1] == 0x00 &&
                   kiss.back() == FEND);
        FUZZ_CHECK(std::count(kiss.begin(), kiss.end(), FEND) == 2);
        Ax25Frame parsed;
        FUZZ_CHECK(ParseAx25Frame(Unkiss(kiss), parsed));
    }
    carrier.written.clear();
}

// The remote talks to us, or, as a node holding links to several users, to
// a third station, another SSID of ours or our mailbox callsign.
Bytes FrameFromRemote(FuzzInput& in) {
    static const char* const kDestinations[] = {"N0CALL", "Q3XY", "N0CALL-2", "N0CALL-3"};
    const std::uint8_t flags = in.Byte();
    const Marking marking = flags & 1 ? Marking::Command : Marking::Response;
    const std::string destination = kDestinations[(flags >> 2) & 3];
    const std::uint8_t control = in.Byte();
    if (flags & 2) return Ax25(destination, "Q1AB", marking, control);
    const std::uint8_t pid = in.Byte();
    return Ax25(destination, "Q1AB", marking, control, pid, in.Text());
}

void Step(TestStation& t, FuzzInput& in) {
    switch (in.Byte() % 5) {
        case 0:  // bytes as the carrier delivers them
            AppendKissBytes(t.s.links, in.Run());
            RunKissPass(t.s.links);
            break;
        case 1:
            t.Receive(FrameFromRemote(in));
            break;
        case 2:  // any AX.25 frame, addresses included
            t.Receive(in.Run());
            break;
        case 3:
            t.RunFor(in.Byte() / 10.0);
            t.log.clear();
            break;
        case 4:
            QueueTxText(t.s.links, t.s.link(0), in.Text());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    TestStation t;
    t.Connect("Q1AB");
    for (int steps = 0; !in.Done() && steps < 256; ++steps) {
        Step(t, in);
        CheckKissBuffer(t.s.links.kiss);
        CheckConnection(t.s.link(0));
        CheckWritten(t.carrier);
        t.out.Clear();
    }
    return 0;
}
