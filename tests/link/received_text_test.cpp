// Received-text line ends: every form of line end a remote uses, the folding of
// doubled line ends within a frame, a pair cut between frames joined again, and
// a line end that opens a frame counted as one.
#include "link/received_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/row_name.h"

namespace {

struct LineEndRow {
    std::string name;
    std::string received;
    std::string shown;
};

// Texts whose line ends are single: they read the same however they are cut.
const LineEndRow kSingleRows[] = {
    {"CR", "one\rtwo\r", "one\r\ntwo\r\n"},
    {"LF", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"CR LF", "crlf one\r\ncrlf two\r\n", "crlf one\r\ncrlf two\r\n"},
    {"LF CR", "one\n\rtwo\n\r", "one\r\ntwo\r\n"},
    {"text first", "\rhello", "\r\nhello"},
    {"no line end", "hello", "hello"},
    {"other bytes kept", std::string("a\0\x07\t\xFF", 5), std::string("a\0\x07\t\xFF", 5)},
};

// Doubled line ends within one frame.
const LineEndRow kDoubledRows[] = {
    {"doubled CR folds", "a\r\rb", "a\r\nb"},
    {"four CRs fold pairwise", "a\r\r\r\rb", "a\r\n\r\nb"},
    {"three CRs are a blank line", "a\r\r\rb", "a\r\n\r\nb"},
    {"CR LF twice folds", "a\r\n\r\nb", "a\r\nb"},
    {"CR LF three times is a blank line", "a\r\n\r\n\r\nb", "a\r\n\r\nb"},
    {"LF twice folds", "a\n\nb", "a\r\nb"},
    {"CR LF then lone LF folds", "a\r\n\nb", "a\r\nb"},
    {"LF CR LF is two line ends", "a\n\r\nb", "a\r\nb"},
};

class SingleLineEnds : public testing::TestWithParam<LineEndRow> {};
class DoubledWithinAFrame : public testing::TestWithParam<LineEndRow> {};

TEST_P(SingleLineEnds, InOnePiece) {
    EXPECT_EQ(ReceivedTextLineEnds(GetParam().received), GetParam().shown);
}

TEST_P(DoubledWithinAFrame, InOnePiece) {
    EXPECT_EQ(ReceivedTextLineEnds(GetParam().received), GetParam().shown);
}

// Two frames cut at each position, and every byte in a frame of its own.
TEST_P(SingleLineEnds, CutIntoFramesAnywhere) {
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

INSTANTIATE_TEST_SUITE_P(Rows, SingleLineEnds, testing::ValuesIn(kSingleRows),
                         RowName<testing::TestParamInfo<LineEndRow>>);
INSTANTIATE_TEST_SUITE_P(Rows, DoubledWithinAFrame, testing::ValuesIn(kDoubledRows),
                         RowName<testing::TestParamInfo<LineEndRow>>);

struct FramesRow {
    std::string name;
    std::vector<std::string> frames;
    std::vector<std::string> shown;  // per frame
};

// Only the second half of a pair cut between frames joins the frame before;
// any other line end that opens a frame is a line end of its own.
const FramesRow kFramesRows[] = {
    {"CR alone after a line ended by CR is a blank line", {"hello\r", "\r"}, {"hello\r\n", "\r\n"}},
    {"CR LF alone after a line ended by CR LF is a blank line",
     {"hello\r\n", "\r\n"},
     {"hello\r\n", "\r\n"}},
    {"LF alone after a line ended by LF is a blank line", {"a\n", "\n"}, {"a\r\n", "\r\n"}},
    {"LF CR alone after a line ended by LF CR is a blank line",
     {"a\n\r", "\n\r"},
     {"a\r\n", "\r\n"}},
    {"CR LF cut between frames is one line end", {"a\r", "\nb"}, {"a\r\n", "b"}},
    {"LF CR cut between frames is one line end", {"a\n", "\rb"}, {"a\r\n", "b"}},
    {"a frame of only the second half shows nothing", {"a\r", "\n", "b"}, {"a\r\n", "", "b"}},
    {"a new line end after the second half is a blank line",
     {"a\r", "\n\r\nb"},
     {"a\r\n", "\r\nb"}},
    {"doubled line ends fold within the frame that opens with them",
     {"a\r", "\r\rb"},
     {"a\r\n", "\r\nb"}},
    {"the second half joins only the frame right before",
     {"a\r", "b", "\nc"},
     {"a\r\n", "b", "\r\nc"}},
    {"blank lines of a message, one frame each",
     {"Hello\r", "\r", "\r", "World\r"},
     {"Hello\r\n", "\r\n", "\r\n", "World\r\n"}},
};

class FramesOfText : public testing::TestWithParam<FramesRow> {};

TEST_P(FramesOfText, ShowEachFrameAsItComes) {
    ReceivedLineEnds stream;
    std::vector<std::string> shown;
    for (const std::string& frame : GetParam().frames) shown.push_back(stream.Convert(frame));
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, FramesOfText, testing::ValuesIn(kFramesRows),
                         RowName<testing::TestParamInfo<FramesRow>>);

TEST(ReceivedLineEnds, ResetForgetsTheHalfOfAPair) {
    ReceivedLineEnds stream;
    EXPECT_EQ(stream.Convert("a\r"), "a\r\n");
    stream.Reset();
    EXPECT_EQ(stream.Convert("\nb"), "\r\nb");
}

// A TNC's own text keeps its blank lines: only pairs join, across reads too.
TEST(ReceivedLineEnds, KeepingDoubledLineEndsJoinsPairsOnly) {
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string shown;
    } rows[] = {
        {"LF CR lines", {"one\n\rtwo\n\r"}, "one\r\ntwo\r\n"},
        {"LF CR cut between reads", {"one\n", "\rtwo\n", "\r"}, "one\r\ntwo\r\n"},
        {"CR LF cut between reads", {"one\r", "\ntwo"}, "one\r\ntwo"},
        {"blank line kept", {"one\r\n\r\ntwo\r\r"}, "one\r\n\r\ntwo\r\n\r\n"},
        {"blank line of LF CR pairs", {"one\n\r\n\rtwo"}, "one\r\n\r\ntwo"},
    };
    for (const auto& row : rows) {
        ReceivedLineEnds stream(DoubledLineEnds::Keep);
        std::string shown;
        for (const std::string& read : row.reads) shown += stream.Convert(read);
        EXPECT_EQ(shown, row.shown) << row.name;
    }
}

}  // namespace
