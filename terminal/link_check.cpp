#include "terminal/link_check.h"

#include <algorithm>
#include <cstdio>

#include "link/callsign_text.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "link/test_frame.h"
#include "station/station.h"
#include "terminal/address_book.h"
#include "terminal/address_book_call.h"
#include "terminal/connect_command.h"
#include "terminal/heard_list.h"

namespace {

// Each hop carries the frame both ways, as Dire Wolf scales its FRACK for a path.
float WaitFor(const Station& s, std::size_t digipeaters) {
    return s.links.parameters.t1Seconds * static_cast<float>(2 * digipeaters + 1);
}

// A report that comes between typed lines ends with the prompt when no session
// has the channel, as every other notice does.
void Report(Station& s, int ch, const std::string& text) {
    s.out(ch).AppendConverseText("\r\n*** " + text + "\r\n");
    if (!s.link(ch).SessionActive) AppendPrompt(s.links, s.link(ch));
}

std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    return text;
}

}  // namespace

void PingStation(Station& s, int ch, std::string_view text) {
    ChannelOutput out = s.out(ch);
    ConnectRequest request = ParseConnectCommand(AddressBookTarget(s, text));
    const CallsignCheck check = CheckCallsign(request.callsign);
    if (request.callsign.empty()) return out.AppendConverseText("\r\n*** Type PING <callsign>\r\n");
    if (check.fault != CallsignFault::None)
        return out.AppendConverseText("\r\n*** " + CallsignRefusal(request.callsign, check.fault) +
                                      "\r\n");
    if (!request.refusal.empty()) return out.AppendConverseText(request.refusal + "\r\n");
    if (s.links.transport == Transport::None)
        return out.AppendConverseText("*** Open TCP or Serial first\r\n");
    request.callsign = check.canonical;
    // The field names the question and nothing more: each byte of it would
    // lengthen the round trip by its air time both ways.
    const std::string field = std::to_string(++s.linkCheck.sent % 100);
    PendingPing ping{.channel = ch,
                     .callsign = request.callsign,
                     .info = Bytes(field.begin(), field.end()),
                     .sentAt = s.clock().Seconds(),
                     .waitSeconds = WaitFor(s, request.digipeaters.size())};
    const AddressField address =
        BuildAddress(request.callsign, s.links.MyCallsign, request.digipeaters);
    SendKissAx25(s.links, BuildTestFrame(address, Marking::Command, true, ping.info));
    out.AppendConverseText("\r\n*** Ping " + ConnectTarget(request) + "...\r\n");
    s.linkCheck.pending.push_back(std::move(ping));
}

std::string PingWordsFor(const HeardStation& station) {
    const std::vector<std::string> back = ReturnPath(station.path);
    return back.empty() ? station.callsign : station.callsign + " V " + PathField(back);
}

void PingChosenStation(Station& s, int ch, std::string_view words) {
    PingStation(s, ch, words);
    if (!s.link(ch).SessionActive) AppendPrompt(s.links, s.link(ch));
}

void TestAnswerHeard(Station& s, const std::string& from, const Bytes& info) {
    auto& pending = s.linkCheck.pending;
    const auto ping = std::find_if(pending.begin(), pending.end(), [&](const PendingPing& p) {
        return p.info == info && SameCallsign(p.callsign, from);
    });
    if (ping == pending.end()) return;
    const PendingPing answered = *ping;
    pending.erase(ping);
    const float roundTrip = ElapsedSeconds(answered.sentAt, s.clock().Seconds());
    Report(s, answered.channel,
           "Ping " + answered.callsign + ": answer in " + SecondsText(roundTrip) + " s");
}

void ExpirePings(Station& s) {
    auto& pending = s.linkCheck.pending;
    if (pending.empty()) return;
    const float now = s.clock().Seconds();
    std::vector<PendingPing> expired;
    std::erase_if(pending, [&](const PendingPing& p) {
        if (ElapsedSeconds(p.sentAt, now) < p.waitSeconds) return false;
        expired.push_back(p);
        return true;
    });
    for (const PendingPing& p : expired) Report(s, p.channel, "Ping " + p.callsign + ": no answer");
}
