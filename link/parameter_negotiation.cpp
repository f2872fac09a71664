/*
 * Runs XID negotiation on a link that is up. StartNegotiation sends our offer and sets XidPending,
 * which holds back new I-frames until EndNegotiation clears it. HandleXid answers a remote command
 * with the agreed values, or applies them from a response to our pending offer. XidRefused,
 * XidAnsweredWithReset and CheckXidTimeout each record that the remote refuses XID, so later calls
 * skip it. Only XidRefused cuts the link back to modulo-8 limits.
 */
#include "link/parameter_negotiation.h"

#include <algorithm>
#include <span>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/link_layer.h"
#include "link/retransmission.h"
#include "link/service_tick.h"
#include "link/xid.h"

namespace {

// The operator's window within the link's numbering.
int OwnWindow(const LinkLayer& layer, const Link& c) {
    const int window = SessionParameters(layer, c).window;
    // On a modulo-8 link the window is capped at 7, so a configured 32 becomes 7, while a
    // modulo-128 link keeps 32.
    return c.modulo == Modulo::Eight ? std::min(window, link_limits::kMaxWindow) : window;
}

// SREJ is offered on a modulo-128 link only: a modulo-8 one answers gaps with REJ.
XidParameters Offer(const LinkLayer& layer, const Link& c) {
    const auto& p = SessionParameters(layer, c);
    const bool extended = c.modulo != Modulo::Eight;
    return {.duplex = Duplex::Half,
            .functions = XidOptionalFunctions{.rej = true,
                                              .srej = extended,
                                              .modulo8 = !extended,
                                              .modulo128 = extended},
            .iFieldLengthRx = static_cast<int>(std::max(p.textField, p.yappField)),
            .windowSizeRx = OwnWindow(layer, c),
            .ackTimerMs = static_cast<int>(p.t1Seconds * 1000),
            .retries = p.n2};
}

// The lesser window and field of ours and the remote's, SREJ when both offer
// it, the longer timer and more retries; what the remote leaves out stays as
// the link has it. The modulo stays the link's: it was set as the link came up.
XidParameters Agreed(const LinkLayer& layer, const Link& c, const XidParameters& theirs) {
    const XidParameters ours = Offer(layer, c);
    const auto& f = theirs.functions;
    // SREJ needs ours still on, and the remote offering SREJ or multi-SREJ or leaving out the
    // functions. For example, ours at window 7 and theirs at 4 agree on 4, while their 3000 ms
    // timer against our 4000 keeps 4000.
    const bool srej = c.SelectiveReject && (!f || f->srej || f->multiSrej);
    XidParameters agreed = ours;
    agreed.functions->rej = !srej;
    agreed.functions->srej = srej;
    agreed.iFieldLengthRx = std::min(
        *ours.iFieldLengthRx,
        theirs.iFieldLengthRx.value_or(static_cast<int>(c.Parameters.textField)));
    agreed.windowSizeRx =
        std::min(*ours.windowSizeRx, theirs.windowSizeRx.value_or(c.Parameters.window));
    agreed.ackTimerMs = std::max(*ours.ackTimerMs, theirs.ackTimerMs.value_or(0));
    agreed.retries = std::max(*ours.retries, theirs.retries.value_or(0));
    return agreed;
}

void Apply(LinkLayer& layer, Link& link, const XidParameters& agreed) {
    auto& c = link;
    auto& p = c.Parameters;
    // The agreed field never drops below 16. A text field of 200 and a YAPP field of 128 against
    // an agreed 150 become 150 and 128.
    const auto field = std::max(link_limits::kMinField,
                                static_cast<std::size_t>(*agreed.iFieldLengthRx));
    p.textField = std::min(SessionParameters(layer, c).textField, field);
    p.yappField = std::min(SessionParameters(layer, c).yappField, field);
    p.window = *agreed.windowSizeRx;
    // Our limit on frames in flight and the remote's assumed window both follow the agreed window.
    c.MaxOutstanding = c.RemoteWindow = static_cast<std::int16_t>(p.window);
    c.SelectiveReject = agreed.functions->srej;
}

void EndNegotiation(LinkLayer& layer, Link& link) {
    // This must come first: LinkWindowOpen refuses new I-frames while XidPending is set, so
    // SendHeldInformation would send nothing.
    link.XidPending = false;
    SendHeldInformation(layer, link);
    ServiceTxQueue(layer, link);
}

void LearnXidRefused(LinkLayer& layer, Link& link) {
    // Only refusesXid changes, so a remembered SABME refusal is kept.
    PeerDialect dialect = link.RemoteDialect;
    dialect.refusesXid = true;
    LearnDialect(layer, link, dialect);
}

bool OfTheConnection(const Link& c, const Ax25Frame& f) {
    return c.SessionActive && SessionRemoteIs(c, f.source) && SessionLocalIs(c, f.destination);
}

}  // namespace

void StartNegotiation(LinkLayer& layer, Link& link) {
    auto& c = link;
    // The send time taken here is what CheckXidTimeout measures T1 from.
    if (c.Parameters.version != Ax25Version::V22First || c.RemoteDialect.refusesXid) return;
    SendKissAx25(layer, BuildXidFrame(c.SessionAddress, Marking::Command, true, Offer(layer, c)));
    c.XidPending = true;
    c.XidSentTime = layer.clock().Seconds();
}

void HandleXid(LinkLayer& layer, Link& link, const Bytes& frame) {
    Ax25Frame f;
    // Frames that fail to parse, or that are not from this session's remote to its local callsign,
    // are ignored.
    if (!ParseAx25Frame(frame, f, link.modulo) || !OfTheConnection(link, f)) return;
    XidParameters theirs;
    const bool valid =
        ParseXidInformation(std::span<const std::uint8_t>(frame).subspan(f.AfterControl()), theirs);
    if (f.command) {
        // A 2.0-only station takes no part, as it never did.
        if (!valid || link.Parameters.version == Ax25Version::V20Only) return;
        const XidParameters agreed = Agreed(layer, link, theirs);
        SendKissAx25(layer,
                     BuildXidFrame(link.SessionAddress, Marking::Response, f.pollFinal, agreed));
        Apply(layer, link, agreed);
        // Both ends asked at once: the values just agreed settle ours too.
        if (link.XidPending) EndNegotiation(layer, link);
        return;
    }
    // A response with no offer of ours pending is ignored. An unparsable one still ends
    // negotiation, leaving the link as it came up.
    if (!link.XidPending) return;
    if (valid) Apply(layer, link, Agreed(layer, link, theirs));
    EndNegotiation(layer, link);
}

void XidRefused(LinkLayer& layer, Link& link) {
    auto& c = link;
    auto& p = c.Parameters;
    // Clamps the link to modulo-8 limits, so a window of 32 becomes 7 and a 2048 field becomes
    // 256. SREJ is dropped, so gaps are answered with REJ.
    p.window = std::min(p.window, link_limits::kMaxWindow);
    p.textField = std::min(p.textField, link_limits::kMaxField);
    p.yappField = std::min(p.yappField, link_limits::kMaxField);
    c.MaxOutstanding = c.RemoteWindow = static_cast<std::int16_t>(p.window);
    c.SelectiveReject = false;
    LearnXidRefused(layer, link);
    EndNegotiation(layer, link);
}

void XidAnsweredWithReset(LinkLayer& layer, Link& link) { LearnXidRefused(layer, link); }

void CheckXidTimeout(LinkLayer& layer, Link& link) {
    if (!link.XidPending) return;
    // The wait uses the link's current T1, which adapts when set. With a fixed 4 s T1, an XID sent
    // at 10.0 s times out once the clock reaches 14.0 s.
    if (ElapsedSeconds(link.XidSentTime, layer.clock().Seconds()) < CurrentT1(link)) return;
    LearnXidRefused(layer, link);
    EndNegotiation(layer, link);
}
