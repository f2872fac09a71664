// The typed-line rules. The prompt "cmd:" (and the mailbox view's "COMMAND:")
// stands on the line the operator types on, so it is cut off before a line is
// read as a command or sent.
#include "terminal/converse_input.h"

#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "mailbox/local_viewer.h"
#include "platform/text.h"
#include "station/station.h"
#include "terminal/address_book_call.h"
#include "terminal/connect_command.h"
#include "terminal/link_check.h"
#include "transport/serial_link.h"

namespace {
std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

// The prompt the input line starts with, as it stands there; empty without one.
std::string_view PromptOf(std::string_view line) {
    for (std::string_view prompt : {"COMMAND:", "CMD:"})
        if (EqualsIgnoreCase(line.substr(0, prompt.size()), prompt))
            return line.substr(0, prompt.size());
    return {};
}

// The text without a leading prefix in any letter case, trimmed again.
std::string WithoutPrefix(const std::string& text, std::string_view prefix) {
    if (!EqualsIgnoreCase(std::string_view(text).substr(0, prefix.size()), prefix)) return text;
    return std::string(TrimSpaces(std::string_view(text).substr(prefix.size())));
}

// The TNC's own command interpreter reads the line; its answer comes back on the port.
void SendPlainSerialLine(Station& s, std::string_view lastLine) {
    if (!s.carrier().IsSerialOpen()) return;
    if (EqualsIgnoreCase(lastLine.substr(0, 4), "CMD:")) lastLine.remove_prefix(4);
    const std::string line(TrimSpaces(WithoutLineBreaks(lastLine)));
    s.carrier().WriteSerialText(line + "\r");
    s.out(s.channels.Shown).AppendConverseText("\r\n");
}

void LocalMailboxLine(Station& s, int ch, const std::string& typed) {
    ProcessLocalMailboxCommand(s, ch, WithoutPrefix(WithoutPrefix(typed, "COMMAND:"), "CMD:"));
    if (!s.localView(ch).MailboxAwaitEnter && !s.localView(ch).LocalMailboxMode)
        AppendPrompt(s.links, s.link(ch));
}

// With several channels, where the operator may call instead.
std::string FreeChannelNote(const Station& s) {
    if (s.links.Count == 1) return {};
    const int idle = IdleChannel(s.links);
    if (idle < 0) return "*** Every channel is busy\r\n";
    const std::string n = std::to_string(idle + 1);
    return "*** Channel " + n + " is free (Alt+" + n + ")\r\n";
}

// Another channel holding a connection with the remote, or -1: two links
// between the same callsigns could not be told apart.
int HeldElsewhere(const Station& s, int ch, const std::string& remote) {
    const int held = ChannelOfConnection(s.links, remote, s.links.MyCallsign);
    return held == ch ? -1 : held;
}

// The line stays in the pane, so the operator may send it again once the
// remote has taken what waits.
std::string SendQueueFullText(const Link& link) {
    return "*** Send queue full (" + std::to_string(link.Parameters.sendQueueBytes / 1024) +
           " KB) - line not sent\r\n";
}

// A callsign that cannot go on the air is refused before anything is sent.
void ConnectCommand(Station& s, int ch, std::string_view text) {
    ChannelOutput out = s.out(ch);
    ConnectRequest request = ParseConnectCommand(AddressBookTarget(s, text));
    CallsignCheck check = CheckCallsign(request.callsign);
    if (check.fault != CallsignFault::None) {
        out.AppendConverseText("\r\n*** " + CallsignRefusal(request.callsign, check.fault) +
                               "\r\n");
    } else if (s.link(ch).ConnectPending) {
        out.AppendConverseText("*** Connection attempt already in progress\r\n" +
                               FreeChannelNote(s));
    } else if (const int held = HeldElsewhere(s, ch, check.canonical); held >= 0) {
        out.AppendConverseText("*** Already connected to " + check.canonical + " on channel " +
                               std::to_string(held + 1) + "\r\n");
    } else if (!request.refusal.empty()) {
        out.AppendConverseText(request.refusal + "\r\n");
    } else if (s.links.transport != Transport::None) {
        request.callsign = std::move(check.canonical);
        out.AppendConverseText("\r\n*** Connecting to " + ConnectTarget(request) + "...\r\n");
        PrepareAddressCall(s, ch, text);
        ConnectToRemote(s.links, s.link(ch), request.callsign, request.digipeaters);
        AddressCallStarted(s, ch);
    } else {
        out.AppendConverseText("*** Open TCP or Serial first\r\n");
    }
}
}  // namespace

void ConverseEnter(Station& s, int ch, const std::string& lastLine) {
    const std::string_view afterPrompt =
        std::string_view(lastLine).substr(PromptOf(lastLine).size());
    s.typedLines.Add(std::string(TrimSpaces(WithoutLineBreaks(afterPrompt))));
    if (SerialPlainTextMode(s)) {
        SendPlainSerialLine(s, lastLine);
        return;
    }
    const std::string typed(TrimSpaces(WithoutLineBreaks(lastLine)));
    if (s.localView(ch).LocalMailboxMode) {
        LocalMailboxLine(s, ch, typed);
    } else if (s.link(ch).SessionActive) {
        if (!TypedLineCancelsScript(s, ch, WithoutPrefix(typed, "CMD:")))
            SendConverseLine(s, ch, WithoutPrefix(typed, "CMD:"));
        s.out(ch).AppendConverseText("\r\n");
    } else if (typed.empty()) {
        s.out(ch).AppendConverseText("\r\n");
    } else {
        HandleLocalCommand(s, ch, WithoutPrefix(typed, "CMD:"));
        AppendPrompt(s.links, s.link(ch));
    }
}

std::optional<std::string> RecallTypedLine(Station& s, const std::string& lastLine, bool older) {
    const std::string_view prompt = PromptOf(lastLine);
    const std::optional<std::string> line =
        older ? s.typedLines.Older(lastLine.substr(prompt.size())) : s.typedLines.Newer();
    if (!line) return std::nullopt;
    return std::string(prompt) + *line;
}

void HandleLocalCommand(Station& s, int ch, const std::string& command) {
    const std::string cmd(TrimSpaces(command));
    if (cmd.empty()) return;
    const std::string upper = ToUpperAscii(cmd);
    if (upper == "PING" || upper.starts_with("PING ")) {
        PingStation(s, ch, TrimSpaces(std::string_view(cmd).substr(4)));
    } else if (upper != "B" && upper != "D") {
        SendConverseLine(s, ch, cmd);
    } else if (ChannelEngaged(s.link(ch))) {
        CancelAddressCall(s, ch, "B");
        DisconnectTerminal(s.links, s.link(ch));
    } else {
        s.out(ch).AppendConverseText("*** Not connected\r\n");
    }
}

void SendConverseLine(Station& s, int ch, const std::string& text) {
    const std::string line(TrimSpaces(text));
    if (s.link(ch).SessionActive) {
        if (s.link(ch).DisconnectPending) {
            s.out(ch).AppendConverseText("*** Disconnect in progress\r\n");
            return;
        }
        if (!TxQueueHasRoom(s.link(ch), line.size() + 1)) {
            s.out(ch).AppendConverseText(SendQueueFullText(s.link(ch)));
            return;
        }
        QueueTxText(s.links, s.link(ch), line + "\r");
        ServiceTxQueue(s.links, s.link(ch));
        return;
    }
    if (line.empty()) return;
    if (EqualsIgnoreCase(std::string_view(line).substr(0, 2), "C "))
        ConnectCommand(s, ch, TrimSpaces(std::string_view(line).substr(2)));
    else
        s.out(ch).AppendConverseText("\r\n*** Not connected - type C <callsign> to connect\r\n");
}
