// Writing and reading the message file format.
#include "mailbox/message_file.h"

#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kBegin = "MESSAGE-BEGIN";
constexpr std::string_view kEnd = "MESSAGE-END";

// Lines ended by LF or CR LF; a last line without an end counts too.
std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool IsMarker(const std::string& line, std::string_view marker) {
    return ToUpperAscii(TrimBlanks(line)) == marker;
}

void TakeHeaderLine(const std::string& line, MailboxMessage& m) {
    const std::pair<std::string_view, std::string*> keys[] = {
        {"NUMBER=", &m.Number}, {"FROM=", &m.From}, {"TO=", &m.To},
        {"DATE=", &m.Date},     {"TIME=", &m.Time},
    };
    for (const auto& [key, value] : keys)
        if (line.starts_with(key)) *value = line.substr(key.size());
}

// The header values of the lines before the body; the index of its begin
// marker, or the number of lines when there is none.
std::size_t TakeHeader(const std::vector<std::string>& lines, MailboxMessage& m) {
    std::size_t begin = 0;
    while (begin < lines.size() && !IsMarker(lines[begin], kBegin))
        TakeHeaderLine(lines[begin++], m);
    return begin;
}

}  // namespace

std::string FormatMessageFile(const MailboxMessage& m) {
    std::string f;
    for (const std::string& line :
         {"NUMBER=" + m.Number, "FROM=" + m.From, "TO=" + m.To, "DATE=" + m.Date, "TIME=" + m.Time,
          std::string(kBegin), m.Body, std::string(kEnd)}) {
        f += line;
        f += CRLF;
    }
    return f;
}

MailboxMessage ParseMessageHeader(const std::string& head) {
    MailboxMessage m;
    TakeHeader(SplitLines(head), m);
    return m;
}

MailboxMessage ParseMessageFile(const std::string& content) {
    const auto lines = SplitLines(content);
    MailboxMessage m;
    const std::size_t begin = TakeHeader(lines, m);
    if (begin == lines.size()) return m;

    // A file cut short of its end marker keeps every line it has.
    std::size_t end = lines.size();
    for (std::size_t i = lines.size(); i-- > begin + 1;)
        if (IsMarker(lines[i], kEnd)) {
            end = i;
            break;
        }
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (i > begin + 1) m.Body += CRLF;
        m.Body += lines[i];
    }
    return m;
}
