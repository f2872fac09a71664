// Saving, listing, reading and deleting the message files.
#include "mailbox/message_store.h"

#include <algorithm>
#include <cstdio>

#include "mailbox/mailbox_quota.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "station/station.h"

namespace fs = std::filesystem;

namespace {

// Header lines are short: a file's head holds them all, however long its body.
constexpr std::size_t kHeadBytes = 4096;
// A message number takes at most this many digits more than the empty NUMBER= line.
constexpr std::size_t kNumberDigits = 10;

bool IsMessageFileName(const std::string& name) {
    return name.size() >= 7 && name.starts_with("MSG") && name.ends_with(".MSG");
}

// Every "MSG*.MSG" regular file of the folder, in name order.
std::vector<fs::path> MessageFiles(const Station& s) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(MailboxFolder(s), ec))
        if (entry.is_regular_file(ec) && IsMessageFileName(entry.path().filename().string()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

fs::path MailboxFolder(const Station& s) { return s.ProgramFolder() / "PersonalMailbox"; }

fs::path MessageFilePath(const Station& s, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "MSG%04d.MSG", number);
    return MailboxFolder(s) / name;
}

MessageSaving SaveMailboxMessage(Station& s, int ch, const std::string& text) {
    std::error_code ec;
    fs::create_directory(MailboxFolder(s), ec);

    // One reading of the clock, so that date and time cannot straddle midnight.
    const LocalDateTime now = s.clock().Now();
    MailboxMessage m;
    m.From = s.link(ch).RemoteCallsign;
    m.To = s.links.MyCallsign;
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    m.Date = date;
    m.Time = time;
    m.Body = text;
    switch (RoomForMessage(s, FormatMessageFile(m).size() + kNumberDigits)) {
        case MailboxRoom::Enough:
            break;
        case MailboxRoom::Full:
            return MessageSaving::MailboxFull;
        case MailboxRoom::DiskShort:
            return MessageSaving::NotSaved;
    }

    // The lowest free number is claimed only as the file takes its name: a
    // number another save took meanwhile sends this one on to the next.
    for (int number = 1;; ++number) {
        if (fs::exists(MessageFilePath(s, number), ec)) continue;
        m.Number = std::to_string(number);
        const std::error_code error =
            CreateFileAtomically(MessageFilePath(s, number), FormatMessageFile(m));
        if (error != std::errc::file_exists)
            return error ? MessageSaving::NotSaved : MessageSaving::Saved;
    }
}

std::vector<MailboxMessage> ListMailboxMessages(const Station& s) {
    std::vector<MailboxMessage> messages;
    for (const auto& f : MessageFiles(s))
        if (const auto head = ReadRegularFileHead(f, kHeadBytes))
            messages.push_back(ParseMessageHeader(*head));
    return messages;
}

MailboxUsage MeasureMailbox(const Station& s) {
    MailboxUsage usage;
    for (const auto& f : MessageFiles(s)) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(f, ec);
        ++usage.messages;
        if (!ec) usage.bytes += size;
    }
    return usage;
}

bool MailboxMessageExists(const Station& s, int number) {
    std::error_code ec;
    return fs::exists(MessageFilePath(s, number), ec);
}

std::optional<MailboxMessage> ReadMailboxMessage(const Station& s, int number) {
    const auto content = ReadRegularFile(MessageFilePath(s, number));
    if (!content) return std::nullopt;
    return ParseMessageFile(*content);
}

std::error_code DeleteMailboxMessage(const Station& s, int number) {
    std::error_code ec;
    if (!fs::remove(MessageFilePath(s, number), ec) && !ec)
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return ec;
}
