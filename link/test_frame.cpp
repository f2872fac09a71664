/*
 * Builds, recognises and answers TEST frames. HandleTestFrame takes the information that follows
 * the control byte. It reports a response to the layer's events. For a command, it returns the
 * same information in an answer built from the received frame and sends it over KISS.
 */
#include "link/test_frame.h"

#include "link/callsign_text.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"

Bytes BuildTestFrame(const AddressField& address, Marking marking, bool pollFinal,
                     std::span<const std::uint8_t> info) {
    Bytes frame = BuildFrame(address, marking, kTEST | (pollFinal ? kPollFinal : 0));
    frame.insert(frame.end(), info.begin(), info.end());
    return frame;
}

bool IsTestFrame(const Ax25Frame& f) {
    // P/F is masked off, so a TEST is recognised whether or not that bit is set.
    return f.kind == FrameClass::U && (f.control & ~kPollFinal) == kTEST;
}

Bytes TestInformation(const Ax25Frame& f, const Bytes& frame) {
    return Bytes(frame.begin() + static_cast<std::ptrdiff_t>(f.AfterControl()), frame.end());
}

void HandleTestFrame(LinkLayer& layer, const Ax25Frame& f, const Bytes& frame) {
    // Frames to other callsigns are ignored, whether command or response.
    if (!SameCallsign(f.destination, layer.MyCallsign)) return;
    Bytes info = TestInformation(f, frame);
    if (!f.command) return layer.events().TestAnswered(f.source, info);
    Bytes answer = BuildAnswer(frame, kTEST);
    answer.insert(answer.end(), info.begin(), info.end());
    SendKissAx25(layer, answer);
}
