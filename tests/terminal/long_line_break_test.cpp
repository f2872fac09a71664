// The break of an endless received line: where it falls, across pieces, and
// never inside a UTF-8 character.
#include "terminal/long_line_break.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that LongLineBreak inserts CR LF once a received line passes kLimit characters. The count
// carries across pieces given to Break and resets at a CR or LF or on LineEnded; UTF-8 counts
// characters, while Windows-1252 counts bytes. Shown feeds every piece through one LongLineBreak
// so the count carries over between pieces.
constexpr std::size_t kLimit = LongLineBreak::kLongestLine;

std::string Shown(const std::vector<std::string>& pieces, TextEncoding encoding) {
    LongLineBreak lines;
    std::string shown;
    for (const std::string& piece : pieces) shown += lines.Break(piece, encoding);
    return shown;
}

TEST(LongLineBreak, BreaksOnlyWhereALinePassesTheLimit) {
    const std::string full(kLimit, 'x');
    const std::string euro = "\xE2\x82\xAC";  // one character, three bytes
    std::string euros;
    for (std::size_t i = 0; i < kLimit; ++i) euros += euro;
    // A lone CR or LF resets the count, so full, CR, full, LF gets no break. In the last row the
    // euro plus full is kLimit + 3 bytes, so the break falls after kLimit bytes and the final
    // three x's start the new line.
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        TextEncoding encoding;
        std::string shown;
    } rows[] = {
        {"a line at the limit stays whole",
         {full + "\r\n"},
         TextEncoding::Windows1252,
         full + "\r\n"},
        {"one character more is broken", {full + "y"}, TextEncoding::Windows1252, full + "\r\ny"},
        {"the count runs across pieces",
         {full.substr(10), full.substr(0, 10) + "y"},
         TextEncoding::Windows1252,
         full + "\r\ny"},
        {"a line end starts it again",
         {full + "\r", full, "\n"},
         TextEncoding::Windows1252,
         full + "\r" + full + "\n"},
        {"twice the limit is broken twice",
         {full + full + "z"},
         TextEncoding::Windows1252,
         full + "\r\n" + full + "\r\nz"},
        {"UTF-8 counts characters, not bytes",
         {euros + euro},
         TextEncoding::Utf8,
         euros + "\r\n" + euro},
        {"Windows-1252 counts every byte",
         {euro + full},
         TextEncoding::Windows1252,
         euro + full.substr(3) + "\r\n" + "xxx"},
    };
    for (const auto& row : rows) EXPECT_EQ(Shown(row.pieces, row.encoding), row.shown) << row.name;
}

TEST(LongLineBreak, LineEndedElsewhereStartsTheCountAgain) {
    LongLineBreak lines;
    // kLimit - 1 characters are counted, then LineEnded resets the count outside Break, so the
    // next kLimit characters fit with no break.
    lines.Break(std::string(kLimit - 1, 'x'), TextEncoding::Windows1252);
    lines.LineEnded();
    EXPECT_EQ(lines.Break(std::string(kLimit, 'y'), TextEncoding::Windows1252),
              std::string(kLimit, 'y'));
}

}  // namespace
