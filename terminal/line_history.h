// The lines the operator typed in the converse pane, the newest last, kept to
// kMaxLines. Stepping back walks from the newest line to the oldest; stepping
// forward past the newest returns the text that stood on the input line when
// the walk began.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

class LineHistory {
  public:
    static constexpr std::size_t kMaxLines = 50;

    // A typed line; blank ones and a repeat of the newest are not kept. Ends a walk.
    void Add(const std::string& line);
    // The line before the one shown; `typed` is what the input line holds now.
    // Nothing when there is no older line.
    std::optional<std::string> Older(const std::string& typed);
    // The line after the one shown, or the text from before the walk; nothing
    // when no walk is under way.
    std::optional<std::string> Newer();

  private:
    std::deque<std::string> m_lines;
    std::optional<std::size_t> m_shown;  // index into m_lines during a walk
    std::string m_draft;
};
