// Where a received file goes, and what the operator reads when it cannot be
// written: nothing is reported as saved that was not.
#include "yapp/yapp_save.h"

#include "yapp_fixture.h"

// Saves go under the fixture's temporary folder, with the program folder as "prog" inside it.
class YappSave : public YappFixture {
  protected:
    // "Terminal" sits beside the program folder.
    void WriteReceiveLocation(const std::string& content) { temp.Write("progTerminal", content); }
    // Absolute paths inside the temporary folder, for settings files and expected results.
    std::string At(const std::string& relative) const { return (temp.path() / relative).string(); }
    // The whole file in one block, as a receive writes it.
    bool Save(const std::string& name, const Bytes& data) {
        // The three steps run in order and stop at the first that fails, so a false result means
        // the file may never have been named.
        return StartReceivedFile(s, 0, name) && WriteReceivedBlock(s, 0, data) &&
               NameReceivedFile(s, 0);
    }
};

TEST_F(YappSave, ReceiveLocation) {
    std::filesystem::create_directories(temp.path() / "in");
    temp.Write("in/existing.txt", "x");
    struct Case {
        const char* name;
        std::string location;  // empty: no "Terminal" file
        std::string folder;
    };
    // The location is the first line of "progTerminal", with blanks and CR LF around it ignored. A
    // file name at its end, joined by either slash, is dropped. An existing file also stands for
    // its folder.
    const Case cases[] = {
        {"no settings file: Received in the program folder", "", At("prog/Received")},
        {"an existing folder", At("in") + "\r\n", At("in")},
        {"a folder and a file name joined by a backslash", At("in") + "\\r.dat\r\n", At("in")},
        {"a folder and a file name joined by a slash", At("in") + "/r.dat\r\n", At("in")},
        {"an existing file stands for its folder", At("in/existing.txt") + "\r\n", At("in")},
        {"blanks around it", "  " + At("in") + " \r\n", At("in")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings file is removed before each case, so an empty location really means there
        // is no file.
        std::filesystem::remove(temp.path() / "progTerminal");
        if (!c.location.empty()) WriteReceiveLocation(c.location);
        EXPECT_EQ(YappReceiveFolder(s), c.folder);
    }
}

TEST_F(YappSave, ReplacesAFileOfTheSameNameAndCreatesTheFolder) {
    EXPECT_TRUE(Save("A.BIN", {1, 2, 3}));
    // The second save replaces the first file rather than adding to it, and each save reports its
    // path.
    EXPECT_TRUE(Save("A.BIN", {9}));
    EXPECT_EQ(ReadFile(ReceivedPath("A.BIN")), "\x09");
    EXPECT_EQ(Converse(), "*** YAPP saved to: " + ReceivedPath("A.BIN") +
                              "\r\n*** YAPP saved to: " + ReceivedPath("A.BIN") + "\r\n");
}

TEST_F(YappSave, FailuresAreReported) {
    struct Case {
        const char* name;
        std::string location;
        std::string prepare;  // a folder made before saving, below the temporary folder
        std::string path;
        std::string reason;
    };
    // The reason follows the path after a colon. A folder named A.BIN at the target's place, with
    // a folder inside it, gives "Is a directory".
    const Case cases[] = {
        {"the folder cannot be created", At("gone/deeper/f.dat"), "", At("gone/deeper/A.BIN"),
         "cannot create the folder: No such file or directory"},
        {"a folder stands where the file goes", At("out"), "out/A.BIN/inner", At("out/A.BIN"),
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        out.Clear();
        WriteReceiveLocation(c.location + "\r\n");
        if (!c.prepare.empty()) std::filesystem::create_directories(temp.path() / c.prepare);
        // A failed save is reported on one line, and no "saved to" line follows.
        EXPECT_FALSE(Save("A.BIN", {1}));
        EXPECT_EQ(Converse(), "*** YAPP ERROR: Cannot save " + c.path + ": " + c.reason + "\r\n");
    }
}

TEST_F(YappSave, ALinkOfTheSameNameIsReplacedNotFollowed) {
    temp.Write("outside.txt", "keep");
    std::filesystem::create_directories(temp.path() / "prog" / "Received");
    // L.BIN starts as a symbolic link to a file outside the receive folder.
    std::filesystem::create_symlink(temp.path() / "outside.txt", ReceivedPath("L.BIN"));
    EXPECT_TRUE(Save("L.BIN", {'n', 'e', 'w'}));
    // The file the link pointed to keeps its content, and L.BIN now holds the new data itself.
    EXPECT_EQ(temp.Read("outside.txt"), "keep");
    EXPECT_EQ(ReadFile(ReceivedPath("L.BIN")), "new");
}
