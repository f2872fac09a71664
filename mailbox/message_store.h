// The personal mailbox's message files: the folder "PersonalMailbox" in the
// program folder, one file "MSG" + number (at least four digits) + ".MSG" per
// message. Numbers start at 1 and a number freed by a deletion is used again.
// Only regular files are listed and read as messages: a FIFO or a device at a
// message path is never opened for reading, so it cannot stall the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "mailbox/message_file.h"

class Station;

std::filesystem::path MailboxFolder(const Station& s);
std::filesystem::path MessageFilePath(const Station& s, int number);

enum class MessageSaving {
    Saved,
    MailboxFull,  // the folder holds the most messages or bytes the operator allows
    NotSaved,     // the folder or the file could not be written, or the disk is short
};

// Stores a message left by RemoteCallsign for MyCallsign under the lowest free
// number; text is the body, its lines joined by CR LF. The file appears whole,
// and two saves at once never share a number. Nothing is written when the
// mailbox has no room for it (mailbox/mailbox_quota.h).
MessageSaving SaveMailboxMessage(Station& s, int ch, const std::string& text);

// The header values of every "MSG*.MSG" file of the folder in name order, read
// from the head of each file only (the bodies are left empty); none when the
// folder is missing.
std::vector<MailboxMessage> ListMailboxMessages(const Station& s);

struct MailboxUsage {
    std::size_t messages = 0;
    std::uintmax_t bytes = 0;
};
// The "MSG*.MSG" files of the folder, counted and measured without being read.
MailboxUsage MeasureMailbox(const Station& s);
bool MailboxMessageExists(const Station& s, int number);
// The message of that number, or nothing when no readable message file has it.
std::optional<MailboxMessage> ReadMailboxMessage(const Station& s, int number);
// Removes the file of that message; the error says why it could not be removed.
std::error_code DeleteMailboxMessage(const Station& s, int number);
