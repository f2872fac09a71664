// Text arrives in pieces that need not end at a line end, so a line stays open
// until a line end or the other side's text ends it. Blank lines are left out.
#include "terminal/session_log.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "terminal/time_text.h"

namespace {
std::string Opening(SessionOrigin origin, const std::string& remote) {
    switch (origin) {
        case SessionOrigin::Operator:
            return "Connected to " + remote;
        case SessionOrigin::Caller:
            return "Connection from " + remote;
        case SessionOrigin::MailboxCaller:
            return "Personal Mailbox connection from " + remote;
    }
    return {};
}

std::string Event(const LocalDateTime& now, const std::string& what) {
    return "*** " + TimeOfDayText(now) + " " + what + "\r\n";
}

bool AppendToFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    out.close();
    return out.good();
}

// A remote's escape sequences and other controls cannot act on whoever reads
// the log.
void AppendVisible(std::string& out, char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 || c == '\t') {
        out += c;
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '<';
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
    out += '>';
}
}  // namespace

void SessionLog::Begin(const std::filesystem::path& folder, const std::string& remote,
                       SessionOrigin origin, const LocalDateTime& now, LogReserve reserve) {
    m_open = true;
    m_folder = folder;
    m_remote = remote;
    m_reserve = reserve;
    m_lineOpen = false;
    m_failure.clear();
    m_measuredFree.reset();
    Write(Event(now, Opening(origin, remote)), now);
}

void SessionLog::Text(SessionDirection direction, std::string_view text, const LocalDateTime& now) {
    if (!m_open) return;
    std::string out;
    if (m_lineOpen && m_lineDirection != direction) out += EndOfOpenLine();
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            out += EndOfOpenLine();
            continue;
        }
        if (!m_lineOpen) out += direction == SessionDirection::Sent ? "> " : "< ";
        m_lineOpen = true;
        m_lineDirection = direction;
        AppendVisible(out, c);
    }
    if (!out.empty()) Write(out, now);
}

void SessionLog::End(const LocalDateTime& now) {
    if (!m_open) return;
    Write(EndOfOpenLine() + Event(now, "Disconnected from " + m_remote), now);
    m_open = false;
}

std::string SessionLog::TakeFailureReport() { return std::exchange(m_failure, {}); }

std::string SessionLog::EndOfOpenLine() {
    if (!m_lineOpen) return {};
    m_lineOpen = false;
    return "\r\n";
}

void SessionLog::Write(const std::string& text, const LocalDateTime& now) {
    const std::filesystem::path file = m_folder / (DateText(now) + ".txt");
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (!error && !LeavesTheReserve(text.size())) {
        m_open = false;
        m_failure = "*** Session log stopped: less than " + std::to_string(m_reserve.keptMB) +
                    " MB would be left free in " + m_folder.string();
        return;
    }
    if (!error && AppendToFile(file, text)) {
        m_writtenSinceMeasured += text.size();
        return;
    }
    m_open = false;
    m_failure = "*** Session log could not be written: " + file.string();
}

// Without a measure of the disk the write itself finds a full one. Far from
// the reserve, what this log wrote since is taken off the last answer instead
// of asking again; another writer on the disk is seen within 64 KiB.
bool SessionLog::LeavesTheReserve(std::size_t bytes) {
    if (!m_reserve.disk) return true;
    constexpr std::uintmax_t kTrustedBytes = 64 * 1024;
    const std::uintmax_t kept = static_cast<std::uintmax_t>(m_reserve.keptMB) * 1024 * 1024;
    const auto room = [&](std::uintmax_t free) { return free >= kept ? free - kept : 0; };
    const bool trusted = m_measuredFree && m_writtenSinceMeasured < kTrustedBytes &&
                         room(*m_measuredFree) >= m_writtenSinceMeasured + bytes + kTrustedBytes;
    if (trusted) return true;
    m_measuredFree = m_reserve.disk->Available(m_folder);
    m_writtenSinceMeasured = 0;
    return !m_measuredFree || (*m_measuredFree >= kept && room(*m_measuredFree) >= bytes);
}
