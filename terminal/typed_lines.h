// Several lines entered at once, from the compose box or pasted together: each
// is typed at the end of the channel's input line and entered in turn, through
// the typed-line rules, so a local command among them acts as it would typed
// and each stands after whatever the one before it wrote (a prompt, a message).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Station;

// The line the operator types on: the end of a channel's converse pane.
class InputLine {
  public:
    virtual ~InputLine() = default;
    // Inserts the text at the end, as typing it there would.
    virtual void TypeAtEnd(const std::string& text) = 0;
    // The text after the last CR LF.
    virtual std::string LastLine() const = 0;
};

// The compose box's text as the lines it sends: parted by LF, CR LF or CR. A
// final line end adds no empty line, so "a\n" is one line and "\n" one empty
// line; an empty box sends nothing.
std::vector<std::string> ComposedLines(std::string_view text);
// Each line typed at the end of the input line and entered, in order.
void EnterTypedLines(Station& s, int ch, InputLine& input, const std::vector<std::string>& lines);
