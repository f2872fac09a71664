// The remote mailbox service: answers connections to the mailbox callsign and
// holds the menu dialogue with the caller (leave a message, help, goodbye).
// Every reply goes out through the connection's ordinary text queue; the
// dialogue itself never reaches the converse pane.
#include "mailbox/mailbox_link.h"

#include "link/callsign_text.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "mailbox/message_store.h"
#include "platform/text.h"
#include "station/station.h"

namespace {

void Reply(Station& s, const std::string& text) {
    QueueTxText(s, text);
    ServiceTxQueue(s);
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

void HandleEntryLine(Station& s, std::string input) {
    MailboxSession& m = s.mailboxSession();
    if (input.starts_with(">")) input = std::string(TrimSpaces(input.substr(1)));
    if (ToUpperAscii(input) != "/EX") {
        if (!m.MailboxMessageText.empty()) m.MailboxMessageText += CRLF;
        m.MailboxMessageText += input;
        Reply(s, "> ");
        return;
    }
    if (TrimSpaces(m.MailboxMessageText).empty())
        Reply(s, "\r\n*** Message was empty - not saved ***\r\n");
    else if (SaveMailboxMessage(s, m.MailboxMessageText))
        Reply(s, "\r\n*** Message saved ***\r\n");
    else
        Reply(s, "\r\n*** Message could not be saved ***\r\n");
    m.PersonalMailboxState = MailboxDialogue::MENU;
    m.MailboxMessageText.clear();
    SendMailboxPrompt(s);
}

void HandleHelpLine(Station& s, const std::string& input) {
    if (!input.empty()) {
        Reply(s, "\r\nPress ENTER to return to menu.\r\n");
        return;
    }
    s.mailboxSession().PersonalMailboxState = MailboxDialogue::MENU;
    SendMailboxPrompt(s);
}

void HandleMenuCommand(Station& s, const std::string& input) {
    MailboxSession& m = s.mailboxSession();
    const std::string command = ToUpperAscii(input);
    if (command.empty()) {
        Reply(s, "\r\nCommand: ");
    } else if (command == "T") {
        m.PersonalMailboxState = MailboxDialogue::ENTRY;
        m.MailboxMessageText.clear();
        Reply(s, "\r\nEnter your message.\r\nEnter /EX on a new line when finished.\r\n\r\n> ");
    } else if (command == "B") {
        m.PersonalMailboxState = MailboxDialogue::BYE;
        Reply(s, "\r\n73 from " + s.mailbox.MailboxCallsign + "\r\nDisconnecting...\r\n");
    } else if (command == "?") {
        m.PersonalMailboxState = MailboxDialogue::HELP;
        Reply(s,
              "\r\nPERSONAL MAILBOX COMMANDS\r\n-------------------------\r\n"
              "T - Leave a text message\r\nB - Bye / Disconnect\r\n? - Show command help\r\n"
              "\r\nPress ENTER to return to menu.\r\n");
    } else {
        Reply(s, "\r\nUnknown command: " + input + "\r\n");
        SendMailboxPrompt(s);
    }
}

}  // namespace

bool MailboxAcceptsConnection(Station& s, const std::string& destination) {
    const MailboxState& m = s.mailbox;
    return m.PersonalMailboxEnabled && !m.MailboxCallsign.empty() &&
           SameCallsign(destination, m.MailboxCallsign);
}

void OpenMailboxConnection(Station& s) {
    MailboxSession& m = s.mailboxSession();
    m.PersonalMailboxSession = true;
    m.PersonalMailboxState = MailboxDialogue::MENU;
    m.MailboxMessageText.clear();
    const std::string& caller = s.conn().RemoteCallsign;
    s.out().AppendConverseText("\r\n*** Personal Mailbox connection from " + caller + "\r\n");
    s.out().ShowStatus("Personal Mailbox: " + caller);
    Reply(s, "\r\n*** " + s.mailbox.MailboxCallsign + " PERSONAL MAILBOX ***\r\n\r\nOwner: " +
                 s.MyCallsign + "\r\n\r\nCommands:- T,B,?\r\nCommand: ");
}

bool MailboxGoodbyeRule(Station& s) {
    MailboxSession& m = s.mailboxSession();
    if (!m.PersonalMailboxSession || m.PersonalMailboxState != MailboxDialogue::BYE ||
        s.conn().OutstandingCount != 0 || !s.conn().TxQueue.empty())
        return false;
    m.PersonalMailboxState = MailboxDialogue::MENU;
    SendDISC(s);
    return true;
}

void HandleMailboxInput(Station& s, const std::string& text) {
    if (!s.mailboxSession().PersonalMailboxSession || !s.conn().SessionActive) return;
    const std::string input = CallerLine(text);
    switch (s.mailboxSession().PersonalMailboxState) {
        case MailboxDialogue::ENTRY:
            HandleEntryLine(s, input);
            break;
        case MailboxDialogue::HELP:
            HandleHelpLine(s, input);
            break;
        case MailboxDialogue::MENU:
        case MailboxDialogue::BYE:
            HandleMenuCommand(s, input);
            break;
    }
}

void SendMailboxPrompt(Station& s) {
    if (s.mailboxSession().PersonalMailboxSession && s.conn().SessionActive)
        Reply(s, "\r\nCommands:- T,B,?\r\nCommand: ");
}
