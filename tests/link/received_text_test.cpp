// Received-text line ends: every form of line end a remote uses, the folding of
// doubled line ends, and a text cut into frames at every position reading the
// same as the text in one piece.
#include "link/received_text.h"

#include <gtest/gtest.h>

#include "support/row_name.h"

namespace {

struct LineEndRow {
    std::string name;
    std::string received;
    std::string shown;
};

const LineEndRow kRows[] = {
    {"CR", "one\rtwo\r", "one\r\ntwo\r\n"},
    {"LF", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"CR LF", "crlf one\r\ncrlf two\r\n", "crlf one\r\ncrlf two\r\n"},
    {"LF CR", "one\n\rtwo\n\r", "one\r\ntwo\r\n"},
    {"doubled CR folds", "a\r\rb", "a\r\nb"},
    {"four CRs fold pairwise", "a\r\r\r\rb", "a\r\n\r\nb"},
    {"three CRs are a blank line", "a\r\r\rb", "a\r\n\r\nb"},
    {"CR LF twice folds", "a\r\n\r\nb", "a\r\nb"},
    {"CR LF three times is a blank line", "a\r\n\r\n\r\nb", "a\r\n\r\nb"},
    {"LF twice folds", "a\n\nb", "a\r\nb"},
    {"CR LF then lone LF folds", "a\r\n\nb", "a\r\nb"},
    {"LF CR LF is two line ends", "a\n\r\nb", "a\r\nb"},
    {"text first", "\rhello", "\r\nhello"},
    {"no line end", "hello", "hello"},
    {"other bytes kept", std::string("a\0\x07\t\xFF", 5), std::string("a\0\x07\t\xFF", 5)},
};

class ReceivedText : public testing::TestWithParam<LineEndRow> {};

TEST_P(ReceivedText, InOnePiece) {
    EXPECT_EQ(ReceivedTextLineEnds(GetParam().received), GetParam().shown);
}

// Two frames cut at each position, and every byte in a frame of its own.
TEST_P(ReceivedText, CutIntoFramesAnywhere) {
    const std::string& text = GetParam().received;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ReceivedLineEnds stream;
        std::string shown = stream.Convert(text.substr(0, cut));
        shown += stream.Convert(text.substr(cut));
        EXPECT_EQ(shown, GetParam().shown) << "cut at " << cut;
    }
    ReceivedLineEnds stream;
    std::string shown;
    for (const char c : text) shown += stream.Convert(std::string(1, c));
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReceivedText, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<LineEndRow>>);

TEST(ReceivedLineEnds, ResetForgetsTheHalfOfAPair) {
    ReceivedLineEnds stream;
    EXPECT_EQ(stream.Convert("a\r"), "a\r\n");
    stream.Reset();
    EXPECT_EQ(stream.Convert("\nb"), "\r\nb");
}

}  // namespace
