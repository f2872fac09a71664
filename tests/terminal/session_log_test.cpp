// Session logs: the writer's lines in a temporary folder with a stepped clock,
// one file a day, the one report of a failed write; and whole sessions over
// the link, called and calling, with the notice of a call.
#include "terminal/session_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "link/connection.h"
#include "setup/operator_settings.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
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

// Whatever a remote sends, the log reads as plain text: no escape sequence acts
// on whoever views it.
TEST(SessionLog, ControlBytesAreWrittenAsTheirHexValue) {
    const struct {
        const char* name;
        std::string received;
        std::string logged;
    } rows[] = {
        {"an escape sequence", "\x1B[2Jred", "< <1B>[2Jred\r\n"},
        {"NUL and BEL", std::string("a\0b\x07", 4), "< a<00>b<07>\r\n"},
        {"the last C0 control", "x\x1F", "< x<1F>\r\n"},
        {"TAB stays", "a\tb", "< a\tb\r\n"},
        {"CR and LF end lines", "a\rb\nc", "< a\r\n< b\r\n< c\r\n"},
        {"DEL and high bytes stay", "\x7F\xE9", "< \x7F\xE9\r\n"},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        SessionLog log;
        log.Begin(folder.path(), "Q1AB", SessionOrigin::Caller, At(1, 18, 2, 9));
        log.Text(SessionDirection::Received, row.received, At(1, 18, 2, 10));
        log.End(At(1, 18, 3, 0));
        EXPECT_EQ(folder.Read("2024-05-01.txt"), "*** 18:02:09 Connection from Q1AB\r\n" +
                                                     row.logged +
                                                     "*** 18:03:00 Disconnected from Q1AB\r\n")
            << row.name;
    }
}

// Near the space kept each write asks the disk; the one that would eat into it
// stops the log with one report, and nothing of it is written.
TEST(SessionLog, StopsBeforeTheFreeSpaceKeptIsEaten) {
    constexpr std::uintmax_t kKept = 50u * 1024 * 1024;
    const std::string opening = "*** 18:02:09 Connection from Q1AB\r\n";
    const std::string line = "< hello\r\n";
    const struct {
        const char* name;
        std::optional<std::uintmax_t> available;  // before the opening is written
        std::string logged;
        bool stops;
    } rows[] = {
        {"room for both writes", kKept + opening.size() + line.size(), opening + line, false},
        {"room for the opening only", kKept + opening.size() + line.size() - 1, opening, true},
        {"less than the space kept", kKept - 1, "", true},
        {"a disk that cannot be measured", std::nullopt, opening + line, false},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        FakeDiskSpace disk;
        disk.available = row.available;
        SessionLog log;
        log.Begin(folder.path(), "Q1AB", SessionOrigin::Caller, At(1, 18, 2, 9),
                  {.disk = &disk, .keptMB = 50});
        if (log.IsOpen() && disk.available) *disk.available -= opening.size();
        log.Text(SessionDirection::Received, "hello\r", At(1, 18, 2, 10));

        const auto file = folder / "2024-05-01.txt";
        EXPECT_EQ(std::filesystem::exists(file) ? folder.Read("2024-05-01.txt") : "", row.logged)
            << row.name;
        EXPECT_EQ(log.IsOpen(), !row.stops) << row.name;
        EXPECT_EQ(log.TakeFailureReport(),
                  row.stops ? "*** Session log stopped: less than 50 MB would be left free in " +
                                  folder.path().string()
                            : "")
            << row.name;
    }
}

struct CountingDiskSpace final : FakeDiskSpace {
    int asked = 0;
    std::optional<std::uintmax_t> Available(const std::filesystem::path& folder) override {
        ++asked;
        return FakeDiskSpace::Available(folder);
    }
};

// Far from the space kept the log asks the disk once per 64 KiB it writes, and
// so still sees another writer fill the disk within that much.
TEST(SessionLog, FarFromTheSpaceKeptAsksTheDiskOncePer64KiB) {
    TempFolder folder;
    CountingDiskSpace disk;
    SessionLog log;
    log.Begin(folder.path(), "Q1AB", SessionOrigin::Caller, At(1, 18, 2, 9),
              {.disk = &disk, .keptMB = 50});
    const std::string line = std::string(1022, 'x') + "\r";  // 1 KiB logged, with "< " and CR LF
    for (int i = 0; i < 128; ++i) log.Text(SessionDirection::Received, line, At(1, 18, 2, 10));
    EXPECT_EQ(disk.asked, 2);

    disk.available = 50u * 1024 * 1024;
    int lines = 0;
    for (; log.IsOpen() && lines < 100; ++lines)
        log.Text(SessionDirection::Received, line, At(1, 18, 2, 11));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_LE(lines, 65);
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

TEST_F(SessionOverTheLink, LogKeepsTheFreeSpaceSetForReceivedFiles) {
    LogsOn();
    t.settings.Save("Yapp", "FreeSpaceKeptMB", "10");
    t.disk.available = 10u * 1024 * 1024 + 100;
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal));
    t.disk.available = 10u * 1024 * 1024;
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "not logged\r"));

    EXPECT_EQ(Log(), "*** 18:02:09 Connection from Q1AB\r\n");
    EXPECT_NE(t.out.All("converse")
                  .find("*** Session log stopped: less than 10 MB would be left "
                        "free in " +
                        (folder / "Logs").string()),
              std::string::npos);
    EXPECT_TRUE(t.s.link(0).SessionActive);
}

}  // namespace
