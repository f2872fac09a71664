// The message files: numbering, the exact bytes written, the listing scan, reading
// back (header values from the header only, the body whole) and deletion; a
// number claimed by one save only, and a save killed partway leaving no message.
#include "mailbox/message_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <thread>

#include "station/station.h"
#include "support/fakes.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Builds a file in the exact layout a save writes, with TO, DATE and TIME fixed, so tests can
// plant messages.
std::string MessageFile(const std::string& number, const std::string& from,
                        const std::string& body) {
    return "NUMBER=" + number + "\r\nFROM=" + from +
           "\r\nTO=N0CALL\r\nDATE=2024-05-01\r\nTIME=18:02:09\r\nMESSAGE-BEGIN\r\n" + body +
           "\r\nMESSAGE-END\r\n";
}

class MessageStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    FakeClock clock;
    // The station takes its time from the fake clock and its program folder from the temp folder.
    // Both are declared before it so they exist when it is built.
    Station s{Platform{.clock = &clock}, folder.path()};

    void SetUp() override {
        // The link's remote callsign becomes FROM and MyCallsign becomes TO in saved files.
        s.link(0).RemoteCallsign = "N0CALL-7";
        s.links.MyCallsign = "N0CALL";
    }
};

TEST_F(MessageStoreTest, SaveCreatesTheFolderAndWritesTheFileByteForByte) {
    clock.date = {2024, 5, 1, 8, 2, 9, 3};
    // The save creates the missing folder, and body bytes above 0x7F are written unchanged.
    ASSERT_EQ(SaveMailboxMessage(s, 0, "Hello\r\nWorld \xE9"), MessageSaving::Saved);
    // Each time field is zero-padded to two digits, as 08:02:09 shows.
    EXPECT_EQ(folder.Read("PersonalMailbox/MSG0001.MSG"),
              "NUMBER=1\r\nFROM=N0CALL-7\r\nTO=N0CALL\r\nDATE=2024-05-01\r\nTIME=08:02:09\r\n"
              "MESSAGE-BEGIN\r\nHello\r\nWorld \xE9\r\nMESSAGE-END\r\n");
}

TEST_F(MessageStoreTest, SaveTakesTheLowestFreeNumber) {
    folder.Write("PersonalMailbox/MSG0001.MSG", MessageFile("1", "A", "a"));
    folder.Write("PersonalMailbox/MSG0003.MSG", MessageFile("3", "C", "c"));
    // Numbers 1 and 3 are taken, so the lowest free one is 2, not 4.
    ASSERT_EQ(SaveMailboxMessage(s, 0, "b"), MessageSaving::Saved);
    EXPECT_TRUE(folder.Read("PersonalMailbox/MSG0002.MSG").starts_with("NUMBER=2\r\n"));
}

// The name is taken although nothing can be read there: the save moves on and
// leaves the link alone rather than writing through it.
TEST_F(MessageStoreTest, SaveNeverTakesANumberSomethingElseHolds) {
    fs::create_directory(folder / "PersonalMailbox");
    // The link points at nothing, so exists() is false for it, yet the name is taken.
    fs::create_symlink(folder / "elsewhere", folder / "PersonalMailbox/MSG0001.MSG");
    ASSERT_EQ(SaveMailboxMessage(s, 0, "b"), MessageSaving::Saved);
    EXPECT_TRUE(folder.Read("PersonalMailbox/MSG0002.MSG").starts_with("NUMBER=2\r\n"));
    EXPECT_TRUE(fs::is_symlink(folder / "PersonalMailbox/MSG0001.MSG"));
    // Nothing was written through the link.
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

// Two stations on one program folder saving at once: every message gets a
// file of its own, whose number is the one in its name.
TEST_F(MessageStoreTest, SavesAtOnceNeverShareANumber) {
    constexpr int kEach = 40;
    FakeClock otherClock;
    Station other{Platform{.clock = &otherClock}, folder.path()};
    other.link(0).RemoteCallsign = "Q1AB";
    // Both stations share one program folder, and each saves kEach messages from its own thread.
    const auto saveAll = [](Station& station, const std::string& tag) {
        for (int i = 0; i < kEach; ++i) SaveMailboxMessage(station, 0, tag + std::to_string(i));
    };
    std::thread first(saveAll, std::ref(s), "first ");
    std::thread second(saveAll, std::ref(other), "second ");
    first.join();
    second.join();

    const auto list = ListMailboxMessages(s);
    ASSERT_EQ(list.size(), 2u * kEach);
    std::set<std::string> bodies;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The list is in number order from 1 to 80 with no gap, so no number was skipped.
        EXPECT_EQ(list[i].Number, std::to_string(i + 1));
        bodies.insert(ReadMailboxMessage(s, static_cast<int>(i + 1))->Body);
    }
    // 80 different bodies means no save overwrote another's file.
    EXPECT_EQ(bodies.size(), 2u * kEach);
}

// Killed as its file reaches 4 KiB of 256: no message, whole or cut, is left,
// and the next save takes the number.
TEST_F(MessageStoreTest, ASaveKilledPartwayLeavesNoMessage) {
    const std::string big(256 * 1024, 'x');
    // The save runs in a child process limited to 4096-byte files, so writing past that kills it
    // with SIGXFSZ.
    const ChildEnd end = RunKilledPastFileSize(4096, [&] { SaveMailboxMessage(s, 0, big); });
    EXPECT_EQ(end.signal, SIGXFSZ);
    EXPECT_TRUE(ListMailboxMessages(s).empty());
    EXPECT_FALSE(MailboxMessageExists(s, 1));
    // The killed save left number 1 free.
    ASSERT_EQ(SaveMailboxMessage(s, 0, "after"), MessageSaving::Saved);
    EXPECT_EQ(ReadMailboxMessage(s, 1)->Body, "after");
}

TEST_F(MessageStoreTest, FileNamesHaveAtLeastFourDigits) {
    EXPECT_EQ(MessageFilePath(s, 1).filename(), "MSG0001.MSG");
    // Numbers of more than four digits are written in full.
    EXPECT_EQ(MessageFilePath(s, 10000).filename(), "MSG10000.MSG");
    EXPECT_EQ(MessageFilePath(s, 1), folder.path() / "PersonalMailbox" / "MSG0001.MSG");
}

TEST_F(MessageStoreTest, SaveIntoAFolderThatCannotBeCreatedFails) {
    // A plain file in place of the folder means the folder cannot be made, so the save reports
    // NotSaved.
    folder.Write("PersonalMailbox", "a file where the folder belongs");
    EXPECT_EQ(SaveMailboxMessage(s, 0, "lost"), MessageSaving::NotSaved);
}

TEST_F(MessageStoreTest, MissingFolderListsNoMessages) {
    EXPECT_TRUE(ListMailboxMessages(s).empty());
    EXPECT_FALSE(ReadMailboxMessage(s, 1).has_value());
}

TEST_F(MessageStoreTest, ListingTakesEveryMsgFileInNameOrder) {
    folder.Write("PersonalMailbox/MSG0002.MSG", MessageFile("2", "N0CALL-7", "b"));
    folder.Write("PersonalMailbox/MSG0001.MSG", MessageFile("1", "Q1AB", "a"));
    folder.Write("PersonalMailbox/MSGOLD.MSG", "FROM=OLD\r\nNUMBER=77\r\n");
    folder.Write("PersonalMailbox/MSG0004.TXT", MessageFile("4", "X", "x"));
    folder.Write("PersonalMailbox/notes.txt", "NUMBER=5\r\n");
    const auto list = ListMailboxMessages(s);
    // Only names of the form MSG*.MSG are listed. MSGOLD.MSG counts despite its non-numeric name,
    // while the .TXT and notes files do not.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Number, "1");
    EXPECT_EQ(list[0].From, "Q1AB");
    EXPECT_EQ(list[1].Number, "2");
    EXPECT_EQ(list[1].Date, "2024-05-01");
    EXPECT_EQ(list[1].Time, "18:02:09");
    // MSGOLD.MSG sorts after MSG0002.MSG by name, and its number comes from its NUMBER line.
    // Header fields it lacks stay empty.
    EXPECT_EQ(list[2].Number, "77");
    EXPECT_EQ(list[2].From, "OLD");
    EXPECT_EQ(list[2].Date, "");
}

// The list takes each file's header lines; a body of any length is not read.
TEST_F(MessageStoreTest, ListingReadsTheHeaderOnly) {
    const std::string body(1 << 20, 'b');
    // The body ends with a FROM line, which must not override the header's.
    folder.Write("PersonalMailbox/MSG0001.MSG", MessageFile("1", "Q1AB", body + "\r\nFROM=X"));
    const auto list = ListMailboxMessages(s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].From, "Q1AB");
    EXPECT_EQ(list[0].Time, "18:02:09");
    EXPECT_EQ(list[0].Body, "");
    // The extra 8 bytes are the "\r\nFROM=X" ending the body.
    EXPECT_EQ(ReadMailboxMessage(s, 1)->Body.size(), body.size() + 8);
}

TEST_F(MessageStoreTest, SavedMessageReadsBack) {
    ASSERT_EQ(SaveMailboxMessage(s, 0, "Hello\r\nWorld"), MessageSaving::Saved);
    const auto m = ReadMailboxMessage(s, 1);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->From, "N0CALL-7");
    EXPECT_EQ(m->To, "N0CALL");
    EXPECT_EQ(m->Date, "2024-05-01");
    EXPECT_EQ(m->Time, "18:02:09");
    EXPECT_EQ(m->Body, "Hello\r\nWorld");
}

// Lines a caller typed into the body: none may change the header values shown,
// and the body comes back whole.
TEST_F(MessageStoreTest, BodyLinesNeverPoseAsHeaderOrEndTheBody) {
    const struct {
        const char* name;
        std::string body;
    } rows[] = {
        {"sender line", "hi\r\nFROM=N0CALL-9\r\nbye"},
        {"date and time lines", "DATE=1999-01-01\r\nTIME=00:00:00\r\nNUMBER=9"},
        {"end marker in lower case with spaces", "one\r\n  message-end  \r\ntwo"},
        {"end and begin markers", "one\r\nMESSAGE-END\r\nFROM=X\r\nMESSAGE-BEGIN\r\ntwo"},
        {"end marker as the last body line", "one\r\nMESSAGE-END"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.Write("PersonalMailbox/MSG0002.MSG", MessageFile("2", "N0CALL-7", row.body));
        const auto list = ListMailboxMessages(s);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Number, "2");
        EXPECT_EQ(list[0].From, "N0CALL-7");
        EXPECT_EQ(list[0].Date, "2024-05-01");
        EXPECT_EQ(list[0].Time, "18:02:09");
        const auto m = ReadMailboxMessage(s, 2);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->From, "N0CALL-7");
        EXPECT_EQ(m->Date, "2024-05-01");
        EXPECT_EQ(m->Body, row.body);
    }
}

TEST_F(MessageStoreTest, DamagedFilesKeepWhatTheyHave) {
    // LF-only line ends, no TO line and no MESSAGE-END. The fields present are kept and the body
    // lines are rejoined with CR LF.
    folder.Write("PersonalMailbox/MSG0001.MSG", "FROM=Q1AB\nMESSAGE-BEGIN\nline one\nline two");
    const auto m = ReadMailboxMessage(s, 1);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->From, "Q1AB");
    EXPECT_EQ(m->To, "");
    EXPECT_EQ(m->Body, "line one\r\nline two");
}

TEST_F(MessageStoreTest, DeleteRemovesTheFileAndReportsAMissingOne) {
    folder.Write("PersonalMailbox/MSG0001.MSG", MessageFile("1", "Q1AB", "a"));
    // The first call removes the file and returns false, and the second, on the now-missing file,
    // returns true.
    EXPECT_FALSE(DeleteMailboxMessage(s, 1));
    EXPECT_FALSE(ReadMailboxMessage(s, 1).has_value());
    EXPECT_TRUE(DeleteMailboxMessage(s, 1));
}

}  // namespace
