// Files written whole or not at all: a new file, a replaced one, a link kept,
// permissions kept, a name claimed only while free, and a write that fails
// partway (a file size limit, like a full disk) leaving the old file whole and
// no temporary file behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "support/file_size_limit.h"
#include "support/row_name.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct ReplaceRow {
    std::string name;
    std::optional<std::string> before;  // nothing: no file yet
    std::string content;
};

const ReplaceRow kReplaceRows[] = {
    {"new file", std::nullopt, "first\r\n"},
    {"longer file made shorter", "old content, longer than the new\r\n", "new\r\n"},
    {"emptied", "old\r\n", ""},
    {"binary bytes", "old", std::string("\0\x80\xFF\r\n", 5)},
};

class ReplaceFile : public testing::TestWithParam<ReplaceRow> {};

TEST_P(ReplaceFile, LeavesOnlyTheNewContent) {
    TempFolder dir;
    const ReplaceRow& row = GetParam();
    if (row.before) dir.Write("target.txt", *row.before);
    ASSERT_FALSE(ReplaceFileAtomically(dir / "target.txt", row.content));
    EXPECT_EQ(dir.Read("target.txt"), row.content);
    EXPECT_EQ(dir.Names(), "target.txt");
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, ReplaceFile, testing::ValuesIn(kReplaceRows),
                         RowName<testing::TestParamInfo<ReplaceRow>>);

TEST(AtomicFile, ReplacingThroughALinkKeepsTheLink) {
    TempFolder dir;
    dir.Write("real/settings.txt", "old\r\n");
    fs::create_symlink(dir / "real/settings.txt", dir / "settings.txt");
    ASSERT_FALSE(ReplaceFileAtomically(dir / "settings.txt", "new\r\n"));
    EXPECT_TRUE(fs::is_symlink(dir / "settings.txt"));
    EXPECT_EQ(dir.Read("real/settings.txt"), "new\r\n");
    EXPECT_EQ(dir.Names(), "real settings.txt");
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    TempFolder dir;
    dir.Write("private.txt", "old");
    fs::permissions(dir / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(ReplaceFileAtomically(dir / "private.txt", "new"));
    EXPECT_EQ(fs::status(dir / "private.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ReportsAFolderThatDoesNotExist) {
    TempFolder dir;
    EXPECT_EQ(ReplaceFileAtomically(dir / "missing/x.txt", "v"),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(CreateFileAtomically(dir / "missing/x.txt", "v"),
              std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, CreatingTakesOnlyAFreeName) {
    TempFolder dir;
    ASSERT_FALSE(CreateFileAtomically(dir / "MSG0001.MSG", "first"));
    EXPECT_EQ(CreateFileAtomically(dir / "MSG0001.MSG", "second"), std::errc::file_exists);
    EXPECT_EQ(dir.Read("MSG0001.MSG"), "first");
    // A link to nothing holds its name too, and is not followed.
    fs::create_symlink(dir / "elsewhere", dir / "MSG0002.MSG");
    EXPECT_EQ(CreateFileAtomically(dir / "MSG0002.MSG", "second"), std::errc::file_exists);
    EXPECT_EQ(dir.Names(), "MSG0001.MSG MSG0002.MSG");
}

// A file written a piece at a time: the target keeps its old content until
// Keep(), and a file discarded or dropped unkept leaves nothing behind.
TEST(AtomicFile, AStreamedFileTakesTheNameOnlyWhenKept) {
    TempFolder dir;
    dir.Write("target.txt", "old");
    {
        StreamedFile file;
        ASSERT_FALSE(file.Open(dir / "target.txt"));
        ASSERT_FALSE(file.Append("new "));
        ASSERT_FALSE(file.Append("content"));
        EXPECT_EQ(dir.Read("target.txt"), "old");
        EXPECT_NE(dir.Names().find("target.txt.tmp-"), std::string::npos);
    }
    EXPECT_EQ(dir.Names(), "target.txt");
    StreamedFile file;
    ASSERT_FALSE(file.Open(dir / "target.txt"));
    ASSERT_FALSE(file.Append("dropped"));
    file.Discard();
    EXPECT_EQ(dir.Names(), "target.txt");
    EXPECT_EQ(file.Keep(), std::errc::bad_file_descriptor);
    ASSERT_FALSE(file.Open(dir / "target.txt"));
    ASSERT_FALSE(file.Append("new "));
    ASSERT_FALSE(file.Append("content"));
    ASSERT_FALSE(file.Keep());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(dir.Read("target.txt"), "new content");
    EXPECT_EQ(dir.Names(), "target.txt");
}

// Each writer, stopped when its temporary file reaches 1 KiB of 64.
TEST(AtomicFile, AWriteThatFailsPartwayLeavesTheOldFileAndNoTemporaryFile) {
    const std::string big(64 * 1024, 'x');
    const struct {
        const char* name;
        std::error_code (*write)(const fs::path&, std::string_view);
        const char* before;  // nullptr: no file yet
    } rows[] = {
        {"replacing a file", ReplaceFileAtomically, "old\r\n"},
        {"writing a new file", ReplaceFileAtomically, nullptr},
        {"creating a file", CreateFileAtomically, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        if (row.before) dir.Write("target.txt", row.before);
        const ChildEnd end = RunFailingPastFileSize(
            1024, [&] { return row.write(dir / "target.txt", big).value(); });
        EXPECT_EQ(end.exitCode, EFBIG);
        EXPECT_EQ(dir.Names(), row.before ? "target.txt" : "");
        if (row.before) {
            EXPECT_EQ(dir.Read("target.txt"), row.before);
        }
    }
}

}  // namespace
