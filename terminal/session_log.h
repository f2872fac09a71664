// A session's log: its text in both directions, a line each, with the time it
// began and ended, appended to one file a day ("YYYY-MM-DD.txt") in a folder.
// Sent lines start "> ", received ones "< ". A write that fails closes the log
// for the rest of the session and leaves one report for the operator.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/clock.h"

enum class SessionOrigin { Operator, Caller, MailboxCaller };
enum class SessionDirection { Sent, Received };

class SessionLog {
  public:
    void Begin(const std::filesystem::path& folder, const std::string& remote, SessionOrigin origin,
               const LocalDateTime& now);
    void Text(SessionDirection direction, std::string_view text, const LocalDateTime& now);
    void End(const LocalDateTime& now);
    bool IsOpen() const { return m_open; }
    // The report of a failed write, once; empty otherwise.
    std::string TakeFailureReport();

  private:
    void Write(const std::string& text, const LocalDateTime& now);
    std::string EndOfOpenLine();

    bool m_open = false;
    std::filesystem::path m_folder;
    std::string m_remote;
    bool m_lineOpen = false;
    SessionDirection m_lineDirection = SessionDirection::Sent;
    std::string m_failure;
};
