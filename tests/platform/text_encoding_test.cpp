// Received session text in UTF-8: each line kept when it is well-formed UTF-8
// and read as Windows-1252 otherwise, and a character split between two pieces
// of received text joined before it is shown.
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextEncoding, EachLineIsUtf8OrElseWindows1252) {
    const struct {
        const char* name;
        std::string bytes;
        std::string utf8;
    } rows[] = {
        {"ASCII", "hello\r", "hello\r"},
        {"UTF-8 e-acute", "caf\xC3\xA9\r", "caf\xC3\xA9\r"},
        {"lone Windows-1252 e-acute", "caf\xE9\r", "caf\xC3\xA9\r"},
        {"mixed lines, each on its own", "caf\xE9\rcaf\xC3\xA9\n\xC3\xA9 \xE9\r",
         "caf\xC3\xA9\rcaf\xC3\xA9\n\xC3\x83\xC2\xA9 \xC3\xA9\r"},
        {"typographic range", "\x80 \x93x\x94\r", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D\r"},
        {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"stray continuation byte", "\xA9", "\xC2\xA9"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"overlong three-byte", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"character cut by the line end", "\xC3\r\xA9", "\xC3\x83\r\xC2\xA9"},
        {"empty", "", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(ReceivedTextAsUtf8(row.bytes), row.utf8) << row.name;
}

TEST(TextEncoding, IsUtf8RejectsWhatIsNotWellFormed) {
    EXPECT_TRUE(IsUtf8("a\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF"));
    for (const std::string bad : {"\xC3", "\xC1\xBF", "\xED\xBF\xBF", "\xF5\x80\x80\x80", "\xFF"})
        EXPECT_FALSE(IsUtf8(bad)) << testing::PrintToString(bad);
}

TEST(TextEncoding, JoinerHoldsACharacterSplitBetweenPieces) {
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::string> shown;
    } rows[] = {
        {"two-byte character", {"caf\xC3", "\xA9!\r"}, {"caf", "\xC3\xA9!\r"}},
        {"four bytes in three pieces",
         {"\xF0\x9F", "\x98", "\x80 ok"},
         {"", "", "\xF0\x9F\x98\x80 ok"}},
        {"after a line end", {"ok\r\xE2\x82", "\xAC"}, {"ok\r", "\xE2\x82\xAC"}},
        {"never finished", {"\xC3", "x\r"}, {"", "\xC3x\r"}},
        {"line already Windows-1252", {"d\xE9j\xE0"}, {"d\xE9j\xE0"}},
        {"ASCII", {"plain ", "text\r"}, {"plain ", "text\r"}},
    };
    for (const auto& row : rows) {
        Utf8Joiner joiner;
        std::vector<std::string> shown;
        for (const std::string& piece : row.pieces) shown.push_back(joiner.Join(piece));
        EXPECT_EQ(shown, row.shown) << row.name;
        EXPECT_EQ(joiner.Flush(), "") << row.name;
    }
}

TEST(TextEncoding, FlushGivesUpTheWaitingBytesOnce) {
    Utf8Joiner joiner;
    EXPECT_EQ(joiner.Join("abc\xE2\x82"), "abc");
    EXPECT_EQ(joiner.Flush(), "\xE2\x82");
    EXPECT_EQ(joiner.Join("\xAC"), "\xAC");
}
}  // namespace
