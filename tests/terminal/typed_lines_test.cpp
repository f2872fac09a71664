// Lines entered at once (the compose box): how the box's text parts into lines,
// and each line typed on the input line and entered in turn, so that a session
// sends every line, an empty one included, and a local command acts as typed.
#include "terminal/typed_lines.h"

#include <gtest/gtest.h>

#include "link/information_transfer.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

struct Parting {
    std::string name;
    std::string text;
    std::vector<std::string> lines;
};

const Parting kPartings[] = {
    {"empty box sends nothing", "", {}},
    {"one line", "hello", {"hello"}},
    {"a final line end adds no line", "hello\n", {"hello"}},
    {"a lone line end is one empty line", "\n", {""}},
    {"empty lines inside and at the end stay", "a\n\nb\n\n", {"a", "", "b", ""}},
    {"CR LF and a lone CR part lines too", "a\r\nb\rc\r\n", {"a", "b", "c"}},
    {"spaces stay for the typed-line rules", " C n0call ", {" C n0call "}},
};

class ComposedLinesTable : public testing::TestWithParam<Parting> {};

TEST_P(ComposedLinesTable, PartsTheText) {
    EXPECT_EQ(ComposedLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rows, ComposedLinesTable, testing::ValuesIn(kPartings),
                         RowName<testing::TestParamInfo<Parting>>);

// The converse pane as the rules see it: what the station wrote to the
// channel, with the typed text where it was typed.
class FakePane : public InputLine {
  public:
    FakePane(RecordingOutput& out, int ch) : m_out(out), m_ch(ch) {}
    void TypeAtEnd(const std::string& text) override {
        CatchUp();
        m_text += text;
    }
    std::string LastLine() const override {
        CatchUp();
        const std::size_t end = m_text.rfind("\r\n");
        return end == std::string::npos ? m_text : m_text.substr(end + 2);
    }
    const std::string& Text() const {
        CatchUp();
        return m_text;
    }

  private:
    void CatchUp() const {
        for (; m_seen < m_out.calls.size(); ++m_seen)
            if (m_out.calls[m_seen].op == "converse" && m_out.calls[m_seen].channel == m_ch)
                m_text += m_out.calls[m_seen].text;
    }

    RecordingOutput& m_out;
    int m_ch;
    mutable std::string m_text;
    mutable std::size_t m_seen = 0;
};

TEST(EnterTypedLines, InASessionEveryLineIsSentEmptyOnesAsALoneCr) {
    TestStation t;
    t.s.links.parameters.window = 7;
    t.Connect();
    FakePane pane(t.out, 0);
    EnterTypedLines(t.s, 0, pane, {"first", "", "cmd: third"});
    std::string sent;
    for (const UnacknowledgedIFrame& f : t.s.link(0).Unacknowledged) sent += ToText(f.info);
    EXPECT_EQ(sent + t.s.link(0).TxQueue, "first\r\rthird\r");
    EXPECT_TRUE(pane.Text().ends_with("first\r\n\r\ncmd: third\r\n")) << pane.Text();
}

// Typed one after another, the connect command starts the call and the line
// after it meets the pending call, as it would typed by hand.
TEST(EnterTypedLines, ALocalCommandAmongThemActsAsTyped) {
    TestStation t;
    t.s.links.MyCallsign = "N0CALL";
    t.out.AppendConverseText(0, "\r\ncmd:");
    FakePane pane(t.out, 0);
    EnterTypedLines(t.s, 0, pane, {"c q1ab", "", "hello", "b"});
    EXPECT_EQ(pane.Text(),
              "\r\ncmd:c q1ab\r\n*** Connecting to Q1AB...\r\n\r\ncmd:"
              "\r\ncmd:"
              "hello\r\n*** Not connected - type C <callsign> to connect\r\n\r\ncmd:"
              "b*** Connect attempt cancelled\r\n\r\ncmd:\r\ncmd:");
    ASSERT_FALSE(t.Sent().empty());
    EXPECT_FALSE(t.s.link(0).ConnectPending);
}

// Each channel has its own input line: lines entered there stay there.
TEST(EnterTypedLines, LinesGoToTheChannelTheyAreEnteredOn) {
    TestStation t;
    t.s.links.Count = 2;
    t.Connect();
    FakePane pane(t.out, 1);
    EnterTypedLines(t.s, 1, pane, {"c q9xyz"});
    EXPECT_TRUE(t.s.link(1).ConnectPending);
    EXPECT_TRUE(t.s.link(0).TxQueue.empty());
    EXPECT_TRUE(t.s.link(0).Unacknowledged.empty());
}

}  // namespace
