// How the text of a session is written on the wire: the program's Windows-1252,
// or UTF-8 as most Linux systems and many European stations send it. Received
// UTF-8 is decided line by line, so a station that sends Windows-1252 still
// reads right with UTF-8 chosen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { Windows1252, Utf8 };

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);
// The bytes as UTF-8: each line (its CR or LF included) that is well-formed
// UTF-8 stays as it is; any other line is read as Windows-1252.
std::string ReceivedTextAsUtf8(std::string_view bytes);

// Received text that may end inside a UTF-8 character, as when a character
// falls across two frames: the unfinished bytes wait for the next piece.
class Utf8Joiner {
  public:
    // The pending bytes and the piece, less an unfinished character at its
    // end when what precedes it on its line is UTF-8.
    std::string Join(std::string_view piece);
    // The waiting bytes, given up for display as they stand.
    std::string Flush();

  private:
    std::string m_pending;
};
