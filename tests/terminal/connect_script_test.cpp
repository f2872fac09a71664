// Connect scripts: how their lines read, and a running script against the
// texts a node might send, with the clock stepped across each wait's limit.
#include "terminal/connect_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/row_name.h"

namespace {

struct Recorder final : ScriptSink {
    std::vector<std::string> shown, sent;
    void Show(const std::string& line) override { shown.push_back(line); }
    void Send(const std::string& text) override { sent.push_back(text); }
};

TEST(ConnectScriptParse, StepsFailureTextsAndFaults) {
    const ConnectScript script = ParseConnectScript(
        "wait for 'Connected'\r\n\n  SEND C BBS \nWait For Connected to BBS (30 s)\nsend L\n"
        "wait for >(5)\n");
    ASSERT_TRUE(script.fault.empty()) << script.fault;
    ASSERT_EQ(script.steps.size(), 5u);
    const std::string texts[] = {"wait for Connected (60 s)", "send C BBS",
                                 "wait for Connected to BBS (30 s)", "send L", "wait for > (5 s)"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(StepText(script.steps[i]), texts[i]);
    EXPECT_EQ(script.failureTexts,
              (std::vector<std::string>{"Busy", "Failure", "Disconnected", "*** Link failed"}));

    EXPECT_EQ(ParseConnectScript("fail on Timeout\nfail on 'No route'").failureTexts,
              (std::vector<std::string>{"Timeout", "No route"}));
    for (const char* bad : {"send C BBS\nconnect BBS", "wait for", "wait for X (0)",
                            "wait for X (ten)", "sendC BBS"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseConnectScript(bad).fault.empty());
    }
    EXPECT_EQ(ParseConnectScript("send A\nbogus").fault, "line 2 is no step: bogus");
}

const char kScript[] =
    "wait for Connected (10)\nsend C BBS\nwait for Connected to BBS (20)\nsend L";

struct Row {
    std::string name;
    std::vector<std::string> received;  // each arrives one second after the last
    double waitAfter;                   // seconds then passed without text
    ConnectScriptRunner::State state;
    std::vector<std::string> sent;
    std::string lastShown;
};

using S = ConnectScriptRunner::State;
const Row kRows[] = {
    {"reaches the BBS",
     {"NODE1 Connected\r", "Trying BBS\r", "*** connected TO bbs\r"},
     0,
     S::Done,
     {"C BBS", "L"},
     "*** Script done"},
    {"awaited text split over two frames",
     {"Connec", "ted\r", "Connected to ", "BBS"},
     0,
     S::Done,
     {"C BBS", "L"},
     "*** Script done"},
    {"busy",
     {"Connected\r", "BBS Busy\r"},
     0,
     S::Failed,
     {"C BBS"},
     "*** Script stopped at step 3 (wait for Connected to BBS (20 s)): Busy received"},
    {"failure",
     {"Connected\r", "Failure with BBS\r"},
     0,
     S::Failed,
     {"C BBS"},
     "*** Script stopped at step 3 (wait for Connected to BBS (20 s)): Failure received"},
    {"disconnected goes before connected",
     {"Connected\r", "*** Disconnected from BBS\r"},
     0,
     S::Failed,
     {"C BBS"},
     "*** Script stopped at step 3 (wait for Connected to BBS (20 s)): Disconnected received"},
    {"link failed text",
     {"*** Link failed\r"},
     0,
     S::Failed,
     {},
     "*** Script stopped at step 1 (wait for Connected (10 s)): *** Link failed received"},
    {"a failure before the met wait is spent",
     {"Busy Connected\r"},
     0,
     S::Failed,
     {},
     "*** Script stopped at step 1 (wait for Connected (10 s)): Busy received"},
    {"first wait times out",
     {},
     10,
     S::Failed,
     {},
     "*** Script stopped at step 1 (wait for Connected (10 s)): no answer in 10 s"},
    {"one tick before the limit still waits",
     {"Connected\r"},
     18.9,
     S::Running,
     {"C BBS"},
     "*** Script step 3: wait for Connected to BBS (20 s)"},
    {"second wait times out",
     {"Connected\r"},
     20,
     S::Failed,
     {"C BBS"},
     "*** Script stopped at step 3 (wait for Connected to BBS (20 s)): no answer in 20 s"},
};

class ScriptRun : public testing::TestWithParam<Row> {};

TEST_P(ScriptRun, EndsAsTheNodeAnswers) {
    const Row& row = GetParam();
    Recorder sink;
    ConnectScriptRunner runner;
    float now = 86395;  // the waits run across midnight
    runner.Start(ParseConnectScript(kScript), now, sink);
    for (const std::string& text : row.received) {
        now = std::fmod(now + 1, 86400.0f);
        runner.Tick(now, sink);
        runner.Received(text, now, sink);
    }
    for (int tenths = 1; tenths <= static_cast<int>(row.waitAfter * 10 + 0.5); ++tenths)
        runner.Tick(std::fmod(now + static_cast<float>(tenths) / 10, 86400.0f), sink);
    EXPECT_EQ(runner.state(), row.state);
    EXPECT_EQ(sink.sent, row.sent);
    ASSERT_FALSE(sink.shown.empty());
    EXPECT_EQ(sink.shown.back(), row.lastShown);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptRun, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<Row>>);

TEST(ScriptRunner, ShowsEveryStepAndCancelsOnlyWhileRunning) {
    Recorder sink;
    ConnectScriptRunner runner;
    runner.Start(ParseConnectScript("send C BBS\nwait for Connected to BBS\nsend L"), 0, sink);
    EXPECT_EQ(sink.shown, (std::vector<std::string>{"*** Script step 1: send C BBS",
                                                    "*** Script step 2: wait for Connected to "
                                                    "BBS (60 s)"}));
    runner.Cancel("B", sink);
    EXPECT_EQ(runner.state(), S::Cancelled);
    EXPECT_EQ(sink.shown.back(),
              "*** Script cancelled at step 2 (wait for Connected to BBS (60 s)): B");
    runner.Received("Connected to BBS", 1, sink);
    runner.Cancel("again", sink);
    EXPECT_EQ(sink.shown.size(), 3u);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"C BBS"}));
}

}  // namespace
