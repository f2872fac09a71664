// The frames are made before the clock starts, when the client has had a
// second to settle; it stops at the UA or at the printed marker.
#include "kiss_source/throughput.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "kiss_source/child_program.h"
#include "kiss_source/kiss_server.h"
#include "kiss_source/monitored_frames.h"
#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "support/ax25_frames.h"
#include "support/kiss_stream.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Bounds the timed wait: a client that stays connected but never shows the last frame ends the run
// after ten minutes with exit code 1.
constexpr auto kGiveUpAfter = 600s;

// True when the KISS frame, after its leading byte, parses as an AX.25 U frame whose control, with
// P/F masked off, is UA.
bool IsUa(const Bytes& kissFrame) {
    Ax25Frame f;
    const Bytes ax25(kissFrame.begin() + 1, kissFrame.end());
    return kissFrame.size() > 1 && ParseAx25Frame(ax25, f) && f.kind == FrameClass::U &&
           (f.control & ~kPollFinal) == kUA;
}

}  // namespace

// Waits up to 60 s for a client, then pumps for one second so that anything sent on connect is
// consumed first. It then queues every frame at once and pumps until the last frame shows, the
// client disconnects or kGiveUpAfter passes.
int RunThroughput(const ThroughputOptions& o) {
    KissServer server(o.port);
    std::unique_ptr<ChildProgram> watched;
    if (!o.watch.empty()) watched = std::make_unique<ChildProgram>(o.watch, true);
    if (!server.Accept(60s)) throw std::runtime_error("no client opened the KISS port");

    // The text looked for in the watched program's output is the marker of the last frame's index:
    // with 100000 frames, index 99999.
    const std::string marker = MonitoredMarker(o.frames - 1);
    bool shown = false;
    std::string tail;
    KissDecoder decoder;
    // A decoded UA counts as the sign only without a watched program, when the terminal answers
    // the SABM queued after the last frame.
    const auto heard = [&](const Bytes& b) {
        decoder.Feed(b, [&](Bytes f) { shown = shown || (!watched && IsUa(f)); });
    };
    const int fd = watched ? watched->OutputFd() : -1;
    const auto printed = [&] {
        tail += watched->ReadOutput();
        shown = shown || tail.find(marker) != std::string::npos;
        // Keeps only the last 256 characters. A marker split across two reads is still found,
        // provided it is shorter than that.
        if (tail.size() > 256) tail.erase(0, tail.size() - 256);
    };
    for (const auto settle = Clock::now() + 1s; Clock::now() < settle;)
        server.Pump(50ms, heard, fd, printed);

    // All frames are built and joined before the clock starts, so their construction is not timed.
    Bytes stream;
    for (int n = 0; n < o.frames; ++n) {
        const Bytes frame = MonitoredFrame(n);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const auto start = Clock::now();
    server.Queue(stream);
    // The terminal handles frames in order, so its UA to this SABM, with P set, comes only after
    // it has handled every monitored frame.
    if (!watched)
        server.Queue(WrapKissFrame(Ax25(o.station, "Q9ZZ", Marking::Command, kSABM | kPollFinal)));
    // Pumps in 20 ms steps until the first of three things happens: the last frame shows, the
    // client disconnects, or the time runs out.
    while (!shown && server.Connected() && Clock::now() - start < kGiveUpAfter)
        server.Pump(20ms, heard, fd, printed);
    // The time covers queueing and the wait. For example, 100000 frames in 12.5 s prints 8000
    // frames/s.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d frames in %.3f s: %.0f frames/s%s\n", o.frames, seconds, o.frames / seconds,
                shown ? "" : " (the last frame never showed)");
    return shown ? 0 : 1;
}
