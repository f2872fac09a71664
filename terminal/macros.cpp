#include "terminal/macros.h"

#include <array>
#include <utility>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "platform/text.h"
#include "setup/macro_settings.h"
#include "station/station.h"
#include "terminal/time_text.h"
#include "terminal/typed_lines.h"

namespace {

MacroVariables VariablesOf(Station& s, int ch) {
    const LocalDateTime now = s.clock().Now();
    return {.call = s.link(ch).RemoteCallsign,
            .myCall = s.links.MyCallsign,
            .date = DateText(now),
            .time = TimeOfDayText(now),
            .channel = std::to_string(ch + 1)};
}

void Refuse(Station& s, int ch, const std::string& text) {
    s.out(ch).AppendConverseText("\r\n*** " + text + "\r\n");
    if (!s.link(ch).SessionActive) AppendPrompt(s.links, s.link(ch));
}

}  // namespace

std::string ExpandMacro(std::string_view text, const MacroVariables& v) {
    const std::array<std::pair<std::string_view, const std::string*>, 5> names{{
        {"$CALL", &v.call},
        {"$MYCALL", &v.myCall},
        {"$DATE", &v.date},
        {"$TIME", &v.time},
        {"$CHANNEL", &v.channel},
    }};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [name, value] : names) {
            if (text.substr(i, name.size()) != name) continue;
            out += *value;
            i += name.size();
            replaced = true;
            break;
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string MacroWireText(std::string_view text) {
    std::string wire;
    for (const std::string& line : ComposedLines(text)) wire += line + '\r';
    return wire;
}

void SendMacro(Station& s, int ch, int key) {
    const std::string name = MacroKeyName(key);
    const MacroSettings macros = ReadMacroSettings(s.userSettings());
    const std::string& text = macros.texts[static_cast<std::size_t>(key)];
    Link& link = s.link(ch);
    if (text.empty()) return Refuse(s, ch, name + " has no text - set it in the Macros window");
    if (!link.SessionActive)
        return Refuse(s, ch, "Not connected - " + name + " sends in a session");
    if (link.DisconnectPending) return Refuse(s, ch, "Disconnect in progress");
    const std::string wire = MacroWireText(ExpandMacro(text, VariablesOf(s, ch)));
    if (!TxQueueHasRoom(link, wire.size()))
        return Refuse(s, ch, "Send queue full - macro not sent");
    s.out(ch).AppendConverseText(WithCrLf(wire));
    QueueTxText(s.links, link, wire);
    ServiceTxQueue(s.links, link);
}

void GreetCaller(Station& s, int ch) {
    const MacroSettings macros = ReadMacroSettings(s.userSettings());
    if (!macros.greetCallers || macros.greeting.empty()) return;
    const std::string wire = MacroWireText(ExpandMacro(macros.greeting, VariablesOf(s, ch)));
    if (TxQueueHasRoom(s.link(ch), wire.size())) QueueTxText(s.links, s.link(ch), wire);
}
