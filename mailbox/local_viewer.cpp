// The local mailbox viewer: lists, shows and deletes the stored messages and
// takes the operator's viewer commands from the converse input.
#include "mailbox/local_viewer.h"

#include <optional>

#include "mailbox/message_store.h"
#include "platform/text.h"
#include "station/session_identity.h"
#include "station/station.h"

namespace {

// Title of the dialogs this viewer raises: the refusal in OpenLocalMailbox and the delete
// question.
constexpr const char* kViewerTitle = "Personal Mailbox";
constexpr const char* kPressEnter = "Press ENTER to return to menu.";

// The number after the command letter: up to nine digits, at least 1. Says why
// on the pane when there is none.
std::optional<int> MessageNumber(Station& s, int ch, const std::string& digits, char letter) {
    // Reached by a bare R or D; the letter in the hint is the command that was typed.
    if (digits.empty()) {
        s.out(ch).AppendConverseLine(std::string("Enter ") + letter + " followed by a number.");
        return std::nullopt;
    }
    // Anything but digits, or more than nine of them, becomes 0 and fails the test below; nine
    // digits stay under the int limit, so std::stoi cannot throw. For example "R 5" passes " 5",
    // whose space makes it invalid, and "R0" gives 0.
    const bool allDigits = digits.find_first_not_of("0123456789") == std::string::npos;
    const int number = allDigits && digits.size() <= 9 ? std::stoi(digits) : 0;
    if (number < 1) {
        s.out(ch).AppendConverseLine("Invalid message number.");
        return std::nullopt;
    }
    return number;
}

void ReadCommand(Station& s, int ch, const std::string& digits) {
    const auto number = MessageNumber(s, ch, digits, 'R');
    if (!number) return;
    ShowMailboxMessage(s, ch, *number);
    // Set even when no message has that number, so an empty line must come before the list is
    // shown again.
    s.localView(ch).MailboxAwaitEnter = true;
    s.out(ch).AppendConverseLine(kPressEnter);
}

// A station connected or left while the box was open: the channel's typed
// lines belong to its session again, not to the view.
void LeaveForChangedSession(Station& s, int ch, const std::string& n) {
    s.localView(ch).MailboxAwaitEnter = false;
    s.localView(ch).LocalMailboxMode = false;
    s.out(ch).AppendConverseText("\r\n*** Message " + n +
                                 " not deleted: the session on this channel changed\r\n");
}

void DeleteCommand(Station& s, int ch, const std::string& digits) {
    const auto number = MessageNumber(s, ch, digits, 'D');
    if (!number) return;
    const std::string n = std::to_string(*number);
    // Checked before asking, so the operator is not asked about a missing number; a file gone by
    // the time of the delete still comes back as an error from DeleteMailboxMessage.
    if (!MailboxMessageExists(s, *number)) {
        s.out(ch).AppendConverseLine("Message " + n + " not found.");
        return;
    }
    // Taken before the question, which waits on the operator; IsCurrentSession then tells whether
    // a station connected or left meanwhile, and if so nothing is deleted.
    const SessionIdentity session = CurrentSession(s, ch);
    if (!s.dialogs().AskYesNo("Delete message " + n + "?", MessageIcon::Question, kViewerTitle))
        return;
    if (!IsCurrentSession(s, session)) return LeaveForChangedSession(s, ch, n);
    if (const std::error_code ec = DeleteMailboxMessage(s, *number)) {
        s.out(ch).AppendConverseLine("Unable to delete message " + n + ": " + ec.message());
        return;
    }
    s.out(ch).AppendConverseLine("Message " + n + " deleted.");
    // The list is shown again so the deleted message is gone from it.
    ShowLocalMailbox(s, ch);
}

// The line as the viewer reads it: upper case, its own and the terminal's prompt cut off.
std::string ViewerCommand(const std::string& cmd) {
    std::string c = ToUpperAscii(TrimSpaces(cmd));
    // COMMAND: is cut before CMD:, so a line carrying both, as "command: cmd: r3", comes out "R3";
    // upper-casing first lets either prefix match in any case.
    if (c.starts_with("COMMAND:")) c = std::string(TrimSpaces(c.substr(8)));
    if (c.starts_with("CMD:")) c = std::string(TrimSpaces(c.substr(4)));
    return c;
}

}  // namespace

void OpenLocalMailbox(Station& s, int ch) {
    // A connected channel's typed lines belong to its session, so the view is refused rather than
    // taking them over.
    if (s.link(ch).SessionActive) {
        s.dialogs().ShowMessage("Disconnect before opening the local mailbox.",
                                MessageIcon::Information, kViewerTitle);
        return;
    }
    s.localView(ch).LocalMailboxMode = true;
    ShowLocalMailbox(s, ch);
}

void ShowLocalMailbox(Station& s, int ch) {
    std::string text = "\r\n*** LOCAL PERSONAL MAILBOX ***\r\nOwner: " + s.links.MyCallsign +
                       "\r\n------------------------------\r\n";
    const auto messages = ListMailboxMessages(s);
    for (const auto& m : messages)
        text += m.Number + "  From: " + m.From + "  " + m.Date + " " + m.Time + "\r\n";
    if (messages.empty()) text += "No personal messages.\r\n";
    text +=
        "\r\nL  - List messages\r\nRn - Read message\r\nDn - Delete message\r\n"
        "B  - Return to Terminal\r\n\r\nCommand: ";
    s.out(ch).AppendConverseText(text);
}

void ShowMailboxMessage(Station& s, int ch, int number) {
    const std::string n = std::to_string(number);
    const auto m = ReadMailboxMessage(s, number);
    std::string view;
    if (m)
        view = "\r\nMessage " + n + "\r\n------------------------\r\nFrom: " + m->From +
               "\r\nTo:   " + m->To + "\r\nDate: " + m->Date + " " + m->Time +
               "\r\n------------------------\r\n\r\n" + m->Body + "\r\n";
    else
        view = "\r\nMessage " + n + " not found.\r\n";
    s.out(ch).AppendConverseText("\r\n" + view + "\r\n");
}

void ProcessLocalMailboxCommand(Station& s, int ch, const std::string& cmd) {
    const std::string c = ViewerCommand(cmd);
    // While a message is on screen, every non-empty line, command or not, only repeats the prompt;
    // the empty line clears the wait and shows the list.
    if (s.localView(ch).MailboxAwaitEnter) {
        if (!c.empty()) {
            s.out(ch).AppendConverseLine(kPressEnter);
            return;
        }
        s.localView(ch).MailboxAwaitEnter = false;
        ShowLocalMailbox(s, ch);
    } else if (c == "L") {
        ShowLocalMailbox(s, ch);
    } else if (c.starts_with("R")) {
        ReadCommand(s, ch, c.substr(1));
    } else if (c.starts_with("D")) {
        DeleteCommand(s, ch, c.substr(1));
    } else if (c == "B") {
        s.localView(ch).MailboxAwaitEnter = false;
        s.localView(ch).LocalMailboxMode = false;
        s.out(ch).AppendConverseLine("Returning to Terminal.");
    } else if (!c.empty()) {
        s.out(ch).AppendConverseLine("Unknown mailbox command: " + c);
    }
}
