// Session logs: the writer's lines in a temporary folder with a stepped clock,
// one file a day, the one report of a failed write; and whole sessions over
// the link, called and calling, with the notice of a call.
#include "terminal/session_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "link/connection.h"
#include "setup/operator_settings.h"
#include "support/ax25_frames.h"
#include "support/temp_folder.h"
#include "support/test_station.h"
#include "terminal/converse_input.h"

namespace {

LocalDateTime At(int day, int hour, int minute, int second) {
    return {2024, 5, day, hour, minute, second, 3};
}

TEST(SessionLog, WritesBothSidesLineByLineBetweenTheTimes) {
    TempFolder folder;
    SessionLog log;
    log.Begin(folder.path(), "Q1AB", SessionOrigin::Caller, At(1, 18, 2, 9));
    log.Text(SessionDirection::Received, "Welcome\r\nto the ", At(1, 18, 2, 10));
    log.Text(SessionDirection::Received, "node\r\n\r\nready", At(1, 18, 2, 11));
    log.Text(SessionDirection::Sent, "hello\r", At(1, 18, 2, 12));
    log.End(At(1, 18, 3, 0));
    log.Begin(folder.path(), "Q2CD", SessionOrigin::Operator, At(1, 23, 59, 58));
    log.Text(SessionDirection::Sent, "late", At(2, 0, 0, 1));
    log.End(At(2, 0, 0, 2));

    EXPECT_EQ(folder.Read("2024-05-01.txt"),
              "*** 18:02:09 Connection from Q1AB\r\n"
              "< Welcome\r\n"
              "< to the node\r\n"
              "< ready\r\n"
              "> hello\r\n"
              "*** 18:03:00 Disconnected from Q1AB\r\n"
              "*** 23:59:58 Connected to Q2CD\r\n");
    EXPECT_EQ(folder.Read("2024-05-02.txt"),
              "> late\r\n"
              "*** 00:00:02 Disconnected from Q2CD\r\n");
    EXPECT_EQ(log.TakeFailureReport(), "");
}

TEST(SessionLog, FailedWriteIsReportedOnceAndTheLogCloses) {
    TempFolder folder;
    folder.Write("Logs", "a file where the folder should be");
    SessionLog log;
    log.Begin(folder / "Logs", "Q1AB", SessionOrigin::Caller, At(1, 18, 2, 9));
    EXPECT_EQ(log.TakeFailureReport(), "*** Session log could not be written: " +
                                           (folder / "Logs" / "2024-05-01.txt").string());
    EXPECT_FALSE(log.IsOpen());
    log.Text(SessionDirection::Received, "more", At(1, 18, 2, 10));
    EXPECT_EQ(log.TakeFailureReport(), "");
}

struct SessionOverTheLink : testing::Test {
    SessionOverTheLink() : t("N0CALL", folder.path()) {}
    void LogsOn() { SaveOperatorSettings(t.settings, {.sessionLogs = true, .callSound = true}); }
    std::string Log() { return folder.Read("Logs/2024-05-01.txt"); }

    TempFolder folder;
    TestStation t;
};

TEST_F(SessionOverTheLink, CallerSessionIsLoggedAndNoticed) {
    LogsOn();
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "hi there\r"));
    SendConverseLine(t.s, 0, "hello Q1AB");
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal));

    EXPECT_EQ(Log(),
              "*** 18:02:09 Connection from Q1AB\r\n"
              "< hi there\r\n"
              "> hello Q1AB\r\n"
              "*** 18:02:09 Disconnected from Q1AB\r\n");
    EXPECT_EQ(t.attention.calls, (std::vector<CallNotice>{{.showWindow = true, .sound = true}}));
}

// The remote's new SABM resets the link, but the session it had goes on:
// one log, one notice, whoever began it.
TEST_F(SessionOverTheLink, RemoteCallingAgainKeepsItsSession) {
    LogsOn();
    const std::pair<std::function<void()>, std::string> firstSessions[] = {
        {[&] { t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal)); },
         "*** 18:02:09 Connection from Q1AB\r\n"},
        {[&] { t.Connect("Q1AB"); }, "*** 18:02:09 Connected to Q1AB\r\n"},
    };
    for (const auto& [begin, opening] : firstSessions) {
        SCOPED_TRACE(opening);
        std::filesystem::remove_all(folder / "Logs");
        t.attention.calls.clear();
        t.out.Clear();
        begin();
        const std::string converse = t.out.All("converse");
        const std::size_t calls = t.attention.calls.size();
        t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "cut short, "));
        t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal));
        EXPECT_EQ(t.out.All("converse"), converse) << "no second connection line";
        EXPECT_EQ(t.attention.calls.size(), calls) << "no second notice";
        t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "again\r"));
        t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal));
        EXPECT_EQ(Log(), opening +
                             "< cut short, again\r\n"
                             "*** 18:02:09 Disconnected from Q1AB\r\n");
    }
}

TEST_F(SessionOverTheLink, EachChannelBeyondTheFirstLogsInAFolderOfItsOwn) {
    LogsOn();
    t.s.links.Count = 2;
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal));
    t.Receive(Ax25("N0CALL", "Q1CD", Marking::Command, kSABM | kPollFinal));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "from ab, "));
    t.Receive(Ax25("N0CALL", "Q1CD", Marking::Command, IControl(0, 0), 0xF0, "from cd\r"));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 1), 0xF0, "still ab\r"));
    EXPECT_EQ(Log(),
              "*** 18:02:09 Connection from Q1AB\r\n"
              "< from ab, still ab\r\n");
    EXPECT_EQ(folder.Read("Logs/Channel 2/2024-05-01.txt"),
              "*** 18:02:09 Connection from Q1CD\r\n"
              "< from cd\r\n");
}

TEST_F(SessionOverTheLink, OperatorsCallIsNotNoticedAndLogsAreOffByDefault) {
    t.Connect("Q1AB");
    SendConverseLine(t.s, 0, "unlogged");
    DisconnectTerminal(t.s.links, t.s.link(0));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Response, kUA | kPollFinal));
    EXPECT_FALSE(std::filesystem::exists(folder / "Logs"));

    LogsOn();
    t.Connect("Q1AB");
    ResetSession(t.s.links, t.s.link(0));
    EXPECT_EQ(Log(),
              "*** 18:02:09 Connected to Q1AB\r\n"
              "*** 18:02:09 Disconnected from Q1AB\r\n");
    EXPECT_TRUE(t.attention.calls.empty());
}

TEST_F(SessionOverTheLink, FailedLogIsReportedOnceAndTheSessionGoesOn) {
    LogsOn();
    folder.Write("Logs", "a file where the folder should be");
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal));
    SendConverseLine(t.s, 0, "still sent");
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "and heard\r"));

    const std::vector<std::string> converse = t.out.Of("converse");
    EXPECT_EQ(std::count_if(
                  converse.begin(), converse.end(),
                  [](const std::string& c) { return c.find("Session log") != std::string::npos; }),
              1);
    EXPECT_TRUE(t.s.link(0).SessionActive);
    EXPECT_EQ(t.out.All("received"), "and heard\r\n");
}

}  // namespace
