#include "terminal/typed_lines.h"

#include "terminal/converse_input.h"

std::vector<std::string> ComposedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void EnterTypedLines(Station& s, int ch, InputLine& input, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        input.TypeAtEnd(line);
        ConverseEnter(s, ch, input.LastLine());
    }
}
