// A session's log: its text in both directions, a line each, with the time it
// began and ended, appended to one file a day ("YYYY-MM-DD.txt") in a folder.
// Sent lines start "> ", received ones "< "; control bytes other than CR, LF
// and TAB are written as their hex value in angle brackets ("<1B>"), so the
// file stays plain text. A write that fails, or would leave the log folder's
// disk with less than the reserve free, closes the log for the rest of the
// session and leaves one report for the operator. The disk is asked again only
// once 64 KiB went out since it last was, or when this write comes near the
// reserve by the last answer less what was written since.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/disk_space.h"

enum class SessionOrigin { Operator, Caller, MailboxCaller };
enum class SessionDirection { Sent, Received };

// The free space a log leaves alone on its folder's disk; no disk, no check.
struct LogReserve {
    DiskSpace* disk = nullptr;
    std::int32_t keptMB = 0;
};

class SessionLog {
  public:
    void Begin(const std::filesystem::path& folder, const std::string& remote, SessionOrigin origin,
               const LocalDateTime& now, LogReserve reserve = {});
    void Text(SessionDirection direction, std::string_view text, const LocalDateTime& now);
    void End(const LocalDateTime& now);
    bool IsOpen() const { return m_open; }
    // The report of a failed write, once; empty otherwise.
    std::string TakeFailureReport();

  private:
    void Write(const std::string& text, const LocalDateTime& now);
    bool LeavesTheReserve(std::size_t bytes);
    std::string EndOfOpenLine();

    bool m_open = false;
    std::filesystem::path m_folder;
    std::string m_remote;
    LogReserve m_reserve;
    bool m_lineOpen = false;
    SessionDirection m_lineDirection = SessionDirection::Sent;
    std::string m_failure;
    std::optional<std::uintmax_t> m_measuredFree;  // the disk's last answer
    std::uintmax_t m_writtenSinceMeasured = 0;
};
