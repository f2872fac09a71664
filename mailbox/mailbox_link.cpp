// The remote mailbox service: answers connections to the mailbox callsign and
// holds the menu dialogue with the caller (leave a message, help, goodbye).
// Every reply goes out through the connection's ordinary text queue; the
// dialogue itself never reaches the converse pane.
#include "mailbox/mailbox_link.h"

#include "link/callsign_text.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/service_tick.h"
#include "mailbox/message_store.h"
#include "platform/text.h"
#include "setup/mailbox_limits.h"
#include "station/station.h"

namespace {

std::string Goodbye(const Station& s) {
    return "\r\n73 from " + s.mailbox.MailboxCallsign + "\r\nDisconnecting...\r\n";
}

void Send(Station& s, int ch, const std::string& text) {
    QueueTxText(s.links, s.link(ch), text);
    ServiceTxQueue(s.links, s.link(ch));
}

// A caller that takes none of its replies cannot make them pile up: its
// session ends with the goodbye (and DISC once that is taken) when the goodbye
// still fits, with DISC at once when it does not.
void EndOnFullQueue(Station& s, int ch) {
    MailboxSession& m = s.mailboxSession(ch);
    if (m.EndingOnFullQueue) return;
    m.EndingOnFullQueue = true;
    s.out(ch).AppendConverseText("\r\n*** Personal Mailbox session with " +
                                 s.link(ch).RemoteCallsign + " ended - send queue full\r\n");
    const std::string goodbye = Goodbye(s);
    if (!TxQueueHasRoom(s.link(ch), goodbye.size())) return SendDISC(s.links, s.link(ch));
    m.PersonalMailboxState = MailboxDialogue::BYE;
    Send(s, ch, goodbye);
}

void Reply(Station& s, int ch, const std::string& text) {
    if (!TxQueueHasRoom(s.link(ch), text.size())) return EndOnFullQueue(s, ch);
    Send(s, ch, text);
}

// One line of the caller's: line ends and NULs dropped, so that several lines
// in one frame become one; a prompt the caller's terminal echoed is cut off.
std::string CallerLine(const std::string& text) {
    std::string input;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') input += c;
    input = std::string(TrimSpaces(input));
    if (ToUpperAscii(input.substr(0, 8)) == "COMMAND:")
        input = std::string(TrimSpaces(input.substr(8)));
    return input;
}

const char* SavingReply(MessageSaving saving) {
    switch (saving) {
        case MessageSaving::Saved:
            return "\r\n*** Message saved ***\r\n";
        case MessageSaving::MailboxFull:
            return "\r\n*** Mailbox full - message not saved ***\r\n";
        case MessageSaving::NotSaved:
            break;
    }
    return "\r\n*** Message could not be saved ***\r\n";
}

void EndEntry(Station& s, int ch) {
    MailboxSession& m = s.mailboxSession(ch);
    if (m.MessageRefused)
        m.MessageRefused = false;  // told when it was refused
    else if (TrimSpaces(m.MailboxMessageText).empty())
        Reply(s, ch, "\r\n*** Message was empty - not saved ***\r\n");
    else
        Reply(s, ch, SavingReply(SaveMailboxMessage(s, ch, m.MailboxMessageText)));
    m.PersonalMailboxState = MailboxDialogue::MENU;
    m.MailboxMessageText.clear();
    SendMailboxPrompt(s, ch);
}

// A message that passes the largest allowed is refused there and then, and
// what the caller sends of it until /EX is dropped unanswered: a caller
// sending a file as text is not answered line by line.
void HandleEntryLine(Station& s, int ch, std::string input) {
    MailboxSession& m = s.mailboxSession(ch);
    if (input.starts_with(">")) input = std::string(TrimSpaces(input.substr(1)));
    if (ToUpperAscii(input) == "/EX") return EndEntry(s, ch);
    if (m.MessageRefused) return;
    const std::size_t separator = m.MailboxMessageText.empty() ? 0 : CRLF.size();
    if (m.MailboxMessageText.size() + separator + input.size() > m.LargestMessageBytes) {
        m.MessageRefused = true;
        std::string().swap(m.MailboxMessageText);
        Reply(s, ch,
              "\r\n*** Message longer than " + std::to_string(m.LargestMessageBytes / 1024) +
                  " KB - not saved ***\r\n");
        return;
    }
    if (separator) m.MailboxMessageText += CRLF;
    m.MailboxMessageText += input;
    Reply(s, ch, "> ");
}

void HandleHelpLine(Station& s, int ch, const std::string& input) {
    if (!input.empty()) {
        Reply(s, ch, "\r\nPress ENTER to return to menu.\r\n");
        return;
    }
    s.mailboxSession(ch).PersonalMailboxState = MailboxDialogue::MENU;
    SendMailboxPrompt(s, ch);
}

// The DISC follows once the goodbye is acknowledged (the goodbye rule).
void SayGoodbye(Station& s, int ch) {
    s.mailboxSession(ch).PersonalMailboxState = MailboxDialogue::BYE;
    Reply(s, ch, Goodbye(s));
}

void HandleMenuCommand(Station& s, int ch, const std::string& input) {
    MailboxSession& m = s.mailboxSession(ch);
    const std::string command = ToUpperAscii(input);
    if (command.empty()) {
        Reply(s, ch, "\r\nCommand: ");
    } else if (command == "T") {
        m.PersonalMailboxState = MailboxDialogue::ENTRY;
        m.MailboxMessageText.clear();
        m.MessageRefused = false;
        Reply(s, ch, "\r\nEnter your message.\r\nEnter /EX on a new line when finished.\r\n\r\n> ");
    } else if (command == "B") {
        SayGoodbye(s, ch);
    } else if (command == "?") {
        m.PersonalMailboxState = MailboxDialogue::HELP;
        Reply(s, ch,
              "\r\nPERSONAL MAILBOX COMMANDS\r\n-------------------------\r\n"
              "T - Leave a text message\r\nB - Bye / Disconnect\r\n? - Show command help\r\n"
              "\r\nPress ENTER to return to menu.\r\n");
    } else {
        Reply(s, ch, "\r\nUnknown command: " + input + "\r\n");
        SendMailboxPrompt(s, ch);
    }
}

}  // namespace

bool MailboxAcceptsConnection(Station& s, const std::string& destination) {
    const MailboxState& m = s.mailbox;
    return m.PersonalMailboxEnabled && !m.MailboxCallsign.empty() &&
           SameCallsign(destination, m.MailboxCallsign);
}

void OpenMailboxConnection(Station& s, int ch) {
    MailboxSession& m = s.mailboxSession(ch);
    m.PersonalMailboxSession = true;
    m.PersonalMailboxState = MailboxDialogue::MENU;
    m.MailboxMessageText.clear();
    m.EndingOnFullQueue = false;
    m.MessageRefused = false;
    const MailboxLimits limits = ReadMailboxLimits(s.userSettings());
    m.IdleLimitSeconds = static_cast<float>(limits.idleMinutes) * 60;
    m.LargestMessageBytes = static_cast<std::size_t>(limits.largestMessageKB) * 1024;
    m.LastLineTime = s.clock().Seconds();
    const std::string& caller = s.link(ch).RemoteCallsign;
    s.out(ch).AppendConverseText("\r\n*** Personal Mailbox connection from " + caller + "\r\n");
    s.out(ch).ShowStatus("Personal Mailbox: " + caller);
    Reply(s, ch,
          "\r\n*** " + s.mailbox.MailboxCallsign + " PERSONAL MAILBOX ***\r\n\r\nOwner: " +
              s.links.MyCallsign + "\r\n\r\nCommands:- T,B,?\r\nCommand: ");
}

bool MailboxGoodbyeRule(Station& s, int ch) {
    MailboxSession& m = s.mailboxSession(ch);
    if (!m.PersonalMailboxSession || m.PersonalMailboxState != MailboxDialogue::BYE ||
        s.link(ch).OutstandingCount != 0 || !s.link(ch).TxQueue.empty())
        return false;
    m.PersonalMailboxState = MailboxDialogue::MENU;
    SendDISC(s.links, s.link(ch));
    return true;
}

void HandleMailboxInput(Station& s, int ch, const std::string& text) {
    MailboxSession& m = s.mailboxSession(ch);
    if (!m.PersonalMailboxSession || !s.link(ch).SessionActive || m.EndingOnFullQueue) return;
    m.LastLineTime = s.clock().Seconds();
    const std::string input = CallerLine(text);
    switch (m.PersonalMailboxState) {
        case MailboxDialogue::ENTRY:
            HandleEntryLine(s, ch, input);
            break;
        case MailboxDialogue::HELP:
            HandleHelpLine(s, ch, input);
            break;
        case MailboxDialogue::MENU:
        case MailboxDialogue::BYE:
            HandleMenuCommand(s, ch, input);
            break;
    }
}

void SendMailboxPrompt(Station& s, int ch) {
    if (s.mailboxSession(ch).PersonalMailboxSession && s.link(ch).SessionActive)
        Reply(s, ch, "\r\nCommands:- T,B,?\r\nCommand: ");
}

void EndIdleMailboxCaller(Station& s, int ch) {
    MailboxSession& m = s.mailboxSession(ch);
    const Link& link = s.link(ch);
    if (!m.PersonalMailboxSession || !link.SessionActive || link.DisconnectPending ||
        m.PersonalMailboxState == MailboxDialogue::BYE || m.IdleLimitSeconds <= 0)
        return;
    const float now = s.clock().Seconds();
    // A file the caller sends by YAPP has no lines; a caller gone mid-transfer
    // is the link's to find.
    if (s.yapp(ch).YappMode == 2) m.LastLineTime = now;
    if (ElapsedSeconds(m.LastLineTime, now) >= m.IdleLimitSeconds) SayGoodbye(s, ch);
}
