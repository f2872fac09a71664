// One mailbox message as its file holds it: header lines (NUMBER=, FROM=, TO=,
// DATE=, TIME=), then the body between "MESSAGE-BEGIN" and "MESSAGE-END", every
// line ended by CR LF. Header values are taken only from the lines before the
// body, and the body runs to the last "MESSAGE-END", so lines a caller typed into
// a message can neither pose as its header nor cut it short.
#pragma once

#include <string>

struct MailboxMessage {
    std::string Number, From, To, Date, Time;
    std::string Body;  // its lines joined by CR LF
};

std::string FormatMessageFile(const MailboxMessage& message);
MailboxMessage ParseMessageFile(const std::string& content);
// The header values only, from the file or its head; the body is left empty.
MailboxMessage ParseMessageHeader(const std::string& head);
