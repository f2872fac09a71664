// Typed-line history: a walk back from the newest line and forward again to
// the text typed before the walk, the bound, and lines put back on the input
// line after its prompt.
#include "terminal/line_history.h"

#include <gtest/gtest.h>

#include "support/test_station.h"
#include "terminal/converse_input.h"

namespace {

TEST(LineHistory, WalksBackAndForwardToTheDraft) {
    LineHistory h;
    EXPECT_EQ(h.Older("draft"), std::nullopt);
    for (const char* line : {"one", "two", "  ", "two", "three"}) h.Add(line);

    EXPECT_EQ(h.Newer(), std::nullopt);
    EXPECT_EQ(h.Older("draft"), "three");
    EXPECT_EQ(h.Older("three"), "two");
    EXPECT_EQ(h.Older("two"), "one");
    EXPECT_EQ(h.Older("one"), std::nullopt);
    EXPECT_EQ(h.Newer(), "two");
    EXPECT_EQ(h.Newer(), "three");
    EXPECT_EQ(h.Newer(), "draft");
    EXPECT_EQ(h.Newer(), std::nullopt);

    h.Older("");
    h.Add("four");  // a sent line ends the walk
    EXPECT_EQ(h.Older(""), "four");
}

TEST(LineHistory, KeepsTheNewestFifty) {
    LineHistory h;
    for (std::size_t i = 0; i < LineHistory::kMaxLines + 5; ++i) h.Add("line " + std::to_string(i));
    std::optional<std::string> oldest;
    for (auto line = h.Older(""); line; line = h.Older(*line)) oldest = line;
    EXPECT_EQ(oldest, "line 5");
}

TEST(LineHistory, TypedLinesComeBackAfterThePrompt) {
    TestStation t;
    ConverseEnter(t.s, 0, "cmd:C Q1AB");
    ConverseEnter(t.s, 0, "cmd:  ");
    ConverseEnter(t.s, 0, "hello there");

    EXPECT_EQ(RecallTypedLine(t.s, "cmd:hal", true), "cmd:hello there");
    EXPECT_EQ(RecallTypedLine(t.s, "cmd:hello there", true), "cmd:C Q1AB");
    EXPECT_EQ(RecallTypedLine(t.s, "COMMAND:x", true), std::nullopt);
    EXPECT_EQ(RecallTypedLine(t.s, "COMMAND:C Q1AB", false), "COMMAND:hello there");
    EXPECT_EQ(RecallTypedLine(t.s, "COMMAND:hello there", false), "COMMAND:hal");
}

}  // namespace
