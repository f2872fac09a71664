// Received-frame dispatcher. Every frame is monitored once, then handled on
// the channel it belongs to. A frame with a digipeater path acts only in the
// copy its last digipeater sends: the copies heard directly or from an earlier
// digipeater are monitored only, so a frame never acts twice. A command of the
// connection with P set is answered with RR F=1 (on a modulo-128 link with
// frames missing, a poll by S frame with SREJ F=1) once its handler has run,
// unless the handler answered it already. A frame with a session's callsigns
// that came by another path than the session's, or one on another KISS port,
// is monitored only, and so is our own frame heard back from the modem. Every
// other station's frame holds the links' T1.
#include "link/frame_dispatcher.h"

#include <cstdio>

#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/carrier_traffic.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/heard_frame.h"
#include "link/information_transfer.h"
#include "link/link_layer.h"
#include "link/node_routed_text.h"
#include "link/retransmission.h"
#include "link/selective_reject.h"
#include "link/test_frame.h"

namespace {

// The port of a frame on another KISS port than ours, then source,
// destination and, when there is one, "via" and the path, each digipeater that
// has repeated the frame marked "*". Put together in place: every frame heard
// has its line.
void AppendMonitorPrefix(std::string& line, const Ax25Frame& f, int port) {
    if (port != 0) {
        line += "Port ";
        line += std::to_string(port);
        line += ": ";
    }
    line += f.source;
    line += " > ";
    line += f.destination;
    line += ' ';
    if (f.digipeaters.empty()) return;
    line += "via ";
    line += PathText(f.digipeaters);
    line += ' ';
}

// Runs the handler of a frame of the connection, then answers its poll.
// Interop: Dire Wolf polls with RR P=1 on T1 expiry and drops the link when its
// polls go unanswered.
template <typename Handler>
void HandleConnectionFrame(LinkLayer& layer, Link& link, const Ax25Frame& f, Handler handle) {
    NoteConnectionHeard(layer, link);
    link.PollPending = f.command && f.pollFinal;
    handle();
    if (!link.PollPending) return;
    // An I-frame's P asks for the answer now; our requests are still fresh.
    if (f.kind == FrameClass::I) return SendRR_KISS(layer, link, true, true);
    AnswerPoll(layer, link);
    link.PollPending = false;
}

std::string LineWithInformation(const Ax25Frame& f, const Bytes& frame, int port,
                                std::string_view tag) {
    std::string line;
    line.reserve(56 + tag.size() + frame.size() - f.InfoAt());  // room for a time stamp
    AppendMonitorPrefix(line, f, port);
    line += tag;
    line.append(frame.begin() + static_cast<std::ptrdiff_t>(f.InfoAt()), frame.end());
    return line;
}

// A link check shows both ways, its field as text after the kind: "[TEST] " for
// the question, "[TEST answer] " for the reply.
std::string TestLine(const Ax25Frame& f, const Bytes& frame, int port) {
    std::string line;
    AppendMonitorPrefix(line, f, port);
    line += f.command ? "[TEST] " : "[TEST answer] ";
    line.append(frame.begin() + static_cast<std::ptrdiff_t>(f.AfterControl()), frame.end());
    return line;
}

// The monitor shows I and UI frames with information, every S and every TEST frame.
std::string MonitorLine(const Ax25Frame& f, const Bytes& frame, int port) {
    switch (f.kind) {
        case FrameClass::I:
            if (!f.HasInformation(frame)) return {};
            return LineWithInformation(f, frame, port, "[I] ");
        case FrameClass::S: {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%X", f.control);
            std::string line;
            AppendMonitorPrefix(line, f, port);
            return line + "[S] &H" + hex;
        }
        case FrameClass::U:
            if (IsTestFrame(f)) return TestLine(f, frame, port);
            if (f.control != kUI || !f.HasInformation(frame)) return {};
            return LineWithInformation(f, frame, port, "[UI] ");
    }
    return {};
}

// A frame whose addresses are no callsigns is not AX.25: it is listed, but
// never acted on, so that no such address is answered on the air or kept as a
// session's remote.
bool AddressedByCallsigns(const Ax25Frame& f) {
    if (!IsCallsignAsDecoded(f.destination) || !IsCallsignAsDecoded(f.source)) return false;
    for (const Digipeater& d : f.digipeaters)
        if (!IsCallsignAsDecoded(d.callsign)) return false;
    return true;
}

std::string UiText(const Ax25Frame& f, const Bytes& frame, int port) {
    if (port != 0 || (f.control & ~kPollFinal) != kUI || !f.HasInformation(frame)) return {};
    return {frame.begin() + static_cast<std::ptrdiff_t>(f.InfoAt()), frame.end()};
}

HeardFrame Heard(const Ax25Frame& f, const Bytes& frame, int port) {
    return {.source = f.source,
            .destination = f.destination,
            .path = f.digipeaters,
            .kind = f.kind,
            .monitorLine = MonitorLine(f, frame, port),
            .uiText = UiText(f, frame, port)};
}

// As the Linux kernel's stack does: a frame with the session's callsigns that
// came another way than the session's is not the remote's, whoever sent it.
bool ComesByAnotherPath(const Link& c, const Ax25Frame& f) {
    return c.SessionActive && SessionRemoteIs(c, f.source) && SessionLocalIs(c, f.destination) &&
           !SessionPathIs(c, f.digipeaters);
}

bool IsFrameOfTheConnection(const Link& c, const Ax25Frame& f) {
    return c.SessionActive && SessionLocalIs(c, f.destination) && !SessionLocalIs(c, f.source) &&
           SessionRemoteIs(c, f.source);
}

void DispatchIFrame(LinkLayer& layer, Link& link, const Ax25Frame& f, const Bytes& frame) {
    if (!f.HasInformation(frame) || f.AwaitsDigipeater()) return;
    if (!IsFrameOfTheConnection(link, f)) return ShowNodeRoutedText(layer, f, frame);
    const Bytes info(frame.begin() + f.InfoAt(), frame.end());
    HandleConnectionFrame(layer, link, f,
                          [&] { AcceptIFrame(layer, link, f.ns, f.nr, f.Pid(frame), info); });
}

void DispatchSFrame(LinkLayer& layer, Link& link, const Ax25Frame& f, const Bytes& frame) {
    if (f.AwaitsDigipeater()) return;
    // A node holding several links acknowledges and polls each user from the
    // same callsign: only what it says to us belongs to our link.
    if (!IsFrameOfTheConnection(link, f)) return;
    const std::uint8_t type = f.control & 0x0F;
    if (type == kRR || type == kRNR) {
        HandleConnectionFrame(layer, link, f, [&] { HandleRR_KISS(layer, link, f); });
    } else if (type == kREJ) {
        HandleConnectionFrame(layer, link, f, [&] { HandleREJ(layer, link, f); });
    } else if (type == kSREJ && link.modulo != Modulo::Eight) {
        HandleConnectionFrame(layer, link, f, [&] { HandleSREJ(layer, link, f, frame); });
    }
}

void DispatchUFrame(LinkLayer& layer, Link& link, const Ax25Frame& f, const Bytes& frame) {
    if (f.control == kUI || f.AwaitsDigipeater()) return;
    if (IsTestFrame(f)) return HandleTestFrame(layer, f, frame);
    HandleControlFrame(layer, link, f.control, frame);
}

// A frame on our port that no link of ours is party to kept the channel from
// the remotes for its air time: each waiting link's T1 holds through it.
void HoldT1sThroughOtherFrame(LinkLayer& layer, const Ax25Frame& f, const Bytes& frame) {
    constexpr std::size_t kFcsOctets = 2;
    for (int i = 0; i < layer.Count; ++i)
        if (!IsFrameOfTheConnection(layer[i], f))
            HoldT1ForOtherStation(layer, layer[i], frame.size() + kFcsOctets);
}

}  // namespace

void ProcessAx25Frame(LinkLayer& layer, const Bytes& frame, int kissPort) {
    // Our own frame handed back by the modem is listed once, as it was not
    // when it went out, and never acted on.
    const bool echo = CountFrameReceived(layer, frame);
    Ax25Frame f;
    if (!ParseAx25Frame(frame, f)) return;
    // The addresses read alike in both moduli; the control field of a frame
    // of a modulo-128 connection is read again in its modulo.
    Link& link = layer[ChannelForFrame(layer, f.source, f.destination)];
    if (kissPort == 0 && link.modulo != Modulo::Eight && IsFrameOfTheConnection(link, f) &&
        !ParseAx25Frame(frame, f, link.modulo))
        return;
    layer.events().FrameHeard(Heard(f, frame, kissPort));
    if (echo || kissPort != 0) return;
    HoldT1sThroughOtherFrame(layer, f, frame);
    if (!AddressedByCallsigns(f)) return;
    if (ComesByAnotherPath(link, f)) return;
    switch (f.kind) {
        case FrameClass::I:
            DispatchIFrame(layer, link, f, frame);
            break;
        case FrameClass::S:
            DispatchSFrame(layer, link, f, frame);
            break;
        case FrameClass::U:
            DispatchUFrame(layer, link, f, frame);
            break;
    }
}
