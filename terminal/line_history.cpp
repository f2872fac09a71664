#include "terminal/line_history.h"

#include "platform/text.h"

void LineHistory::Add(const std::string& line) {
    m_shown.reset();
    if (TrimBlanks(line).empty() || (!m_lines.empty() && m_lines.back() == line)) return;
    m_lines.push_back(line);
    if (m_lines.size() > kMaxLines) m_lines.pop_front();
}

std::optional<std::string> LineHistory::Older(const std::string& typed) {
    if (!m_shown) {
        if (m_lines.empty()) return std::nullopt;
        m_draft = typed;
        m_shown = m_lines.size();
    }
    if (*m_shown == 0) return std::nullopt;
    return m_lines[--*m_shown];
}

std::optional<std::string> LineHistory::Newer() {
    if (!m_shown) return std::nullopt;
    if (++*m_shown < m_lines.size()) return m_lines[*m_shown];
    m_shown.reset();
    return m_draft;
}
