// Text arrives in pieces that need not end at a line end, so a line stays open
// until a line end or the other side's text ends it. Blank lines are left out.
#include "terminal/session_log.h"

#include <fstream>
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
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    out.close();
    return !error && out.good();
}
}  // namespace

void SessionLog::Begin(const std::filesystem::path& folder, const std::string& remote,
                       SessionOrigin origin, const LocalDateTime& now) {
    m_open = true;
    m_folder = folder;
    m_remote = remote;
    m_lineOpen = false;
    m_failure.clear();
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
        out += c;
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
    if (AppendToFile(file, text)) return;
    m_open = false;
    m_failure = "*** Session log could not be written: " + file.string();
}
