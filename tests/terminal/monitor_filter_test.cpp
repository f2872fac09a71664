// The monitor's choices: which heard frames reach the pane and how their lines
// read, on their own and on frames arriving through the receive path, where
// the heard list sees every frame whatever the pane shows. The station is
// N0CALL; the clock reads 18:02:09.
#include "terminal/monitor_filter.h"

#include <gtest/gtest.h>

#include "setup/operator_settings.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;

struct FilterCase {
    std::string name;
    OperatorSettings choices;
    HeardFrame frame;
    std::string shown;  // empty: left out
};

HeardFrame Frame(const char* source, const char* destination, FrameClass kind, const char* line) {
    return {.source = source,
            .destination = destination,
            .path = {},
            .kind = kind,
            .monitorLine = line,
            .uiText = ""};
}

const HeardFrame kSupervisory = Frame("Q1AB", "Q2CD", FrameClass::S, "Q1AB > Q2CD [S] &H21");
const HeardFrame kInformation = Frame("Q1AB", "Q2CD", FrameClass::I, "Q1AB > Q2CD [I] hi");
const HeardFrame kToMailbox = Frame("Q1AB", "n0call-1", FrameClass::I, "Q1AB > N0CALL-1 [I] m");
const HeardFrame kFromUs = Frame("N0CALL", "Q2CD", FrameClass::S, "N0CALL > Q2CD [S] &H41");
const HeardFrame kUnshown = Frame("Q1AB", "N0CALL", FrameClass::U, "");

const OperatorSettings kDefaults;
const OperatorSettings kStamps{.monitorTimeStamps = true};
const OperatorSettings kHideS{.hideSupervisory = true};
const OperatorSettings kOnlyUs{.onlyThisStation = true};
const OperatorSettings kAll{
    .monitorTimeStamps = true, .hideSupervisory = true, .onlyThisStation = true};

const FilterCase kCases[] = {
    {"defaults show a supervisory frame as it is", kDefaults, kSupervisory, "Q1AB > Q2CD [S] &H21"},
    {"a frame without a line never shows", kDefaults, kUnshown, ""},
    {"time stamp before the line", kStamps, kInformation, "18:02:09 Q1AB > Q2CD [I] hi"},
    {"supervisory frames hidden", kHideS, kSupervisory, ""},
    {"hiding supervisory keeps information", kHideS, kInformation, "Q1AB > Q2CD [I] hi"},
    {"only this station hides others' frames", kOnlyUs, kInformation, ""},
    {"only this station keeps frames to another ssid of ours", kOnlyUs, kToMailbox,
     "Q1AB > N0CALL-1 [I] m"},
    {"only this station keeps our own frames", kOnlyUs, kFromUs, "N0CALL > Q2CD [S] &H41"},
    {"all on: our supervisory frame hidden", kAll, kFromUs, ""},
    {"all on: a frame to us stamped", kAll, kToMailbox, "18:02:09 Q1AB > N0CALL-1 [I] m"},
};

class MonitorFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(MonitorFilter, ShowsOrHidesTheLine) {
    const FilterCase& c = GetParam();
    const LocalDateTime now{2024, 5, 1, 18, 2, 9, 3};
    const bool shows = ShowsOnMonitor(c.choices, c.frame, "N0CALL");
    EXPECT_EQ(shows ? MonitorText(c.choices, c.frame.monitorLine, now) : "", c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonitorFilter, testing::ValuesIn(kCases),
                         RowName<testing::TestParamInfo<FilterCase>>);

TEST(MonitorFeed, ChoicesApplyFromTheNextFrameAndTheHeardListSeesEveryFrame) {
    TestStation t("N0CALL");
    const Bytes rr = Ax25("Q2CD", "Q1AB", Cmd, 0x21);
    t.Receive(rr);
    SaveOperatorSettings(t.settings, {.monitorTimeStamps = true, .hideSupervisory = true});
    LoadOperatorSettings(t.s);
    t.Receive(rr);
    t.Receive(Ax25("Q2CD", "Q3EF", Cmd, kUI, 0xF0, "beacon"));
    t.Receive(Ax25("N0CALL", "Q4GH", Cmd, kSABM | kPollFinal));

    EXPECT_EQ(t.out.Of("monitor"), (std::vector<std::string>{"Q1AB > Q2CD [S] &H21",
                                                             "18:02:09 Q3EF > Q2CD [UI] beacon"}));
    std::vector<std::pair<std::string, long>> heard;
    for (const HeardStation& h : t.s.heard.list.Stations())
        heard.emplace_back(h.callsign, h.frames);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, long>>{{"Q4GH", 1}, {"Q3EF", 1}, {"Q1AB", 2}}));
}

// The choices are the station's copy, so a busy channel never waits on the store.
TEST(MonitorFeed, FramesHeardReadNothingFromTheStore) {
    TestStation t("N0CALL");
    t.settings.reads = 0;
    t.Receive(Ax25("Q2CD", "Q1AB", Cmd, 0x21));
    t.Receive(Ax25("CQ", "Q3EF", Cmd, kUI, 0xF0, "beacon"));
    t.Receive(Ax25("N0CALL", "Q1AB", Cmd, 0x00, 0xF0, "hi"));
    EXPECT_EQ(t.out.Of("monitor").size(), 3u);
    EXPECT_EQ(t.settings.reads, 0);
}

}  // namespace
