// The local mailbox viewer: the list, the message view and every command's answer
// as the converse pane receives them.
#include "mailbox/local_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "station/station.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "support/test_station.h"

namespace {

// Every listing starts with kHeader and ends with kMenu, whose last text is the prompt with no
// line end after it.
const std::string kMenu =
    "\r\nL  - List messages\r\nRn - Read message\r\nDn - Delete message\r\n"
    "B  - Return to Terminal\r\n\r\nCommand: ";
const std::string kHeader =
    "\r\n*** LOCAL PERSONAL MAILBOX ***\r\nOwner: N0CALL\r\n------------------------------\r\n";
// The message file as stored: key=value lines, then the body between the BEGIN and END markers;
// kView2 is its rendering, with date and time joined.
const std::string kMessage2 =
    "NUMBER=2\r\nFROM=N0CALL-7\r\nTO=N0CALL\r\nDATE=2024-05-01\r\nTIME=18:02:09\r\n"
    "MESSAGE-BEGIN\r\nHello\r\nWorld\r\nMESSAGE-END\r\n";
const std::string kView2 =
    "\r\n\r\nMessage 2\r\n------------------------\r\nFrom: N0CALL-7\r\nTo:   N0CALL\r\n"
    "Date: 2024-05-01 18:02:09\r\n------------------------\r\n\r\nHello\r\nWorld\r\n\r\n";

// A Station over recording fakes and a temporary folder; out keeps each write as an op and its
// text, and dialogs keeps each box shown and gives back queued answers.
class LocalViewerTest : public ::testing::Test {
  protected:
    TempFolder folder;
    RecordingOutput out;
    RecordingDialogs dialogs;
    // Members are built in declaration order, so folder, out and dialogs must stay above s, which
    // takes their addresses and path.
    Station s{Platform{.output = &out, .dialogs = &dialogs}, folder.path()};

    // Message 2 goes on disk and view 0 is put in mailbox mode directly, without OpenLocalMailbox,
    // so each test starts with no output.
    void SetUp() override {
        s.links.MyCallsign = "N0CALL";
        folder.Write("PersonalMailbox/MSG0002.MSG", kMessage2);
        s.localView(0).LocalMailboxMode = true;
    }
    // What one typed line writes to the pane, single lines marked by [ ].
    std::string Type(const std::string& line) {
        // Cleared first so the returned text holds only what this line wrote.
        out.Clear();
        ProcessLocalMailboxCommand(s, 0, line);
        std::string pane;
        // Writes recorded as "line" are bracketed and the rest joined as they are, so one-line
        // answers can be told from free text.
        for (const auto& c : out.calls) pane += c.op == "line" ? "[" + c.text + "]" : c.text;
        return pane;
    }
};

// With a session active, opening shows one information box, stays out of mailbox mode and writes
// nothing; once the session is down it enters the mode and lists.
TEST_F(LocalViewerTest, ButtonOpensTheListOrRefusesWhileConnected) {
    s.localView(0).LocalMailboxMode = false;
    s.link(0).SessionActive = true;
    OpenLocalMailbox(s, 0);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Disconnect before opening the local mailbox.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.boxes[0].title, "Personal Mailbox");
    EXPECT_FALSE(s.localView(0).LocalMailboxMode);
    EXPECT_TRUE(out.calls.empty());

    s.link(0).SessionActive = false;
    OpenLocalMailbox(s, 0);
    EXPECT_TRUE(s.localView(0).LocalMailboxMode);
    // A list entry is the message number, then From, then date and time.
    EXPECT_EQ(out.All("converse"), kHeader + "2  From: N0CALL-7  2024-05-01 18:02:09\r\n" + kMenu);
}

// A missing mailbox folder lists as empty, not as an error.
TEST_F(LocalViewerTest, ListWithoutFolderSaysNoMessages) {
    std::filesystem::remove_all(folder.path() / "PersonalMailbox");
    EXPECT_EQ(Type("l"), kHeader + "No personal messages.\r\n" + kMenu);
}

TEST_F(LocalViewerTest, ReadCommandsThatShowMessage2) {
    // Case, surrounding spaces, a leading prompt such as "Command:" or "cmd:", and leading zeros
    // in the number are all taken.
    for (const char* line : {"r2", "  R2  ", "Command: R2", "cmd: r2", "R0002"}) {
        SCOPED_TRACE(line);
        // Showing a message sets MailboxAwaitEnter, so it is reset before each line.
        s.localView(0).MailboxAwaitEnter = false;
        EXPECT_EQ(Type(line), kView2 + "[Press ENTER to return to menu.]");
        EXPECT_TRUE(s.localView(0).MailboxAwaitEnter);
    }
}

// Each refused line answers with at most one line, never waits for ENTER, stays in mailbox mode
// and shows no dialog; an empty line writes nothing at all.
TEST_F(LocalViewerTest, CommandsRefusedWithTheirLine) {
    const struct {
        const char* line;
        const char* answer;
    } rows[] = {
        {"R 2", "[Invalid message number.]"},
        {"R0", "[Invalid message number.]"},
        {"R0000000001", "[Invalid message number.]"},
        {"R2x", "[Invalid message number.]"},
        {"R", "[Enter R followed by a number.]"},
        {"D", "[Enter D followed by a number.]"},
        {"delete", "[Invalid message number.]"},
        {"D7", "[Message 7 not found.]"},
        {"list", "[Unknown mailbox command: LIST]"},
        {"bye", "[Unknown mailbox command: BYE]"},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Type(row.line), row.answer);
        EXPECT_FALSE(s.localView(0).MailboxAwaitEnter);
        EXPECT_TRUE(s.localView(0).LocalMailboxMode);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Unlike D7, reading a missing message still shows the message view and waits for ENTER.
TEST_F(LocalViewerTest, MissingMessageIsReportedInTheView) {
    EXPECT_EQ(Type("R9"), "\r\n\r\nMessage 9 not found.\r\n\r\n[Press ENTER to return to menu.]");
}

// Opening either of these for reading would wait for a writer or never end.
TEST_F(LocalViewerTest, OnlyRegularFilesAreListedOrRead) {
    // MSG0001 is made a FIFO or a symbolic link to a device; the list must still show only message
    // 2, and R1 must answer not found.
    const auto message1 = folder.path() / "PersonalMailbox" / "MSG0001.MSG";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(message1.c_str(), 0600), 0); }},
        {"link to a device", [&] { std::filesystem::create_symlink("/dev/zero", message1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so what the last one made is removed first.
        std::filesystem::remove(message1);
        c.make();
        s.localView(0).MailboxAwaitEnter = false;
        EXPECT_EQ(Type("L"), kHeader + "2  From: N0CALL-7  2024-05-01 18:02:09\r\n" + kMenu);
        EXPECT_EQ(Type("R1"),
                  "\r\n\r\nMessage 1 not found.\r\n\r\n[Press ENTER to return to menu.]");
    }
}

// Any line with text, B included, only repeats the prompt; a line of spaces counts as empty and
// brings back the list.
TEST_F(LocalViewerTest, AfterAMessageOnlyAnEmptyLineReturnsToTheList) {
    Type("R2");
    EXPECT_EQ(Type("x"), "[Press ENTER to return to menu.]");
    EXPECT_EQ(Type("B"), "[Press ENTER to return to menu.]");
    EXPECT_TRUE(s.localView(0).LocalMailboxMode);
    EXPECT_EQ(Type("   "), kHeader + "2  From: N0CALL-7  2024-05-01 18:02:09\r\n" + kMenu);
    EXPECT_FALSE(s.localView(0).MailboxAwaitEnter);
}

// A declined confirmation leaves the file as it was and writes nothing; an accepted one removes
// it, says so on one line, then lists again.
TEST_F(LocalViewerTest, DeleteAsksFirst) {
    dialogs.answers = {false};
    EXPECT_EQ(Type("D2"), "");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Delete message 2?");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.boxes[0].title, "Personal Mailbox");
    EXPECT_EQ(folder.Read("PersonalMailbox/MSG0002.MSG"), kMessage2);

    dialogs.answers = {true};
    EXPECT_EQ(Type("d0002"),
              "[Message 2 deleted.]" + kHeader + "No personal messages.\r\n" + kMenu);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "PersonalMailbox/MSG0002.MSG"));
}

TEST_F(LocalViewerTest, FailedDeletionSaysWhy) {
    // A folder that is not empty stands where message 3 belongs and cannot be removed.
    folder.Write("PersonalMailbox/MSG0003.MSG/inside", "x");
    dialogs.answers = {true};
    const std::string pane = Type("D3");
    // The reason is the library's own wording for directory_not_empty, so the expected text
    // follows the platform's message.
    EXPECT_EQ(pane, "[Unable to delete message 3: " +
                        std::make_error_code(std::errc::directory_not_empty).message() + "]");
    EXPECT_TRUE(s.localView(0).LocalMailboxMode);
}

// A station connects on the channel while the operator is asked: the message
// stays, and the channel's typed lines go to that session, not to the view.
TEST(LocalViewerDialog, DeleteAskedWhileAStationConnectsIsDropped) {
    // onShow runs while the confirmation is open; a SABM to N0CALL starts a session on channel 0,
    // so the deletion is dropped, the viewer is left and a notice is written, while with no frames
    // it goes ahead and the mode stays on.
    const struct {
        const char* name;
        std::vector<Bytes> whileAsked;
        bool deleted;
    } rows[] = {
        {"nothing happens", {}, true},
        {"a station connects",
         {Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal)},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.Write("PersonalMailbox/MSG0002.MSG", kMessage2);
        TestStation t("N0CALL", folder.path());
        OpenLocalMailbox(t.s, 0);
        t.dialogs.answers = {true};
        t.dialogs.onShow = [&] {
            for (const Bytes& frame : row.whileAsked) t.Receive(frame);
        };
        ProcessLocalMailboxCommand(t.s, 0, "D2");
        EXPECT_EQ(std::filesystem::exists(folder / "PersonalMailbox/MSG0002.MSG"), !row.deleted);
        EXPECT_EQ(t.s.localView(0).LocalMailboxMode, row.deleted);
        EXPECT_EQ(
            t.out.All("converse")
                    .find(
                        "\r\n*** Message 2 not deleted: the session on this channel changed\r\n") ==
                std::string::npos,
            row.deleted);
    }
}

// B leaves the viewer and clears both mailbox flags.
TEST_F(LocalViewerTest, ByeLeavesTheViewer) {
    EXPECT_EQ(Type("b"), "[Returning to Terminal.]");
    EXPECT_FALSE(s.localView(0).LocalMailboxMode);
    EXPECT_FALSE(s.localView(0).MailboxAwaitEnter);
}

}  // namespace
