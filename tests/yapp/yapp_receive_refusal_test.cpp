// Files a receive refuses, each with CN before any data is taken or as soon as
// the data runs past the announced size, and the station's own files never
// replaced: what goes on the air, what the operator reads, and a receive
// folder left as it was.
#include <filesystem>
#include <set>

#include "platform/text.h"
#include "support/hex.h"
#include "yapp_receiver_fixture.h"

namespace fs = std::filesystem;

namespace {

// A CN packet is 0x18, a length byte, then the reason text, so the reason must stay under 256
// bytes.
Bytes Cancel(const std::string& reason) {
    return Concat({{0x18, static_cast<std::uint8_t>(reason.size())}, ToBytes(reason)});
}

// The converse text of a refusal made at the header; it names the remote Q9ZZ set up by the
// fixture.
std::string RefusedLine(const std::string& name, const std::string& why) {
    return "*** YAPP receive refused: " + name + " from Q9ZZ - " + why + "\r\n\r\ncmd:";
}

// Reads the name of the running test binary through /proc, so this helper works only on Linux.
std::string RunningProgramName() { return fs::read_symlink("/proc/self/exe").filename().string(); }

// Every file below the folder with its content.
std::set<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
    // Folders enter with empty content, so a folder made or removed shows up as well. Comparing
    // the sets before and after catches any file added, changed or deleted.
    std::set<std::pair<std::string, std::string>> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string content;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        all.emplace(fs::relative(entry.path(), folder).string(), content);
    }
    return all;
}

}  // namespace

class YappReceiveRefusal : public YappReceiver {
  protected:
    // Files received into the program folder, as the setup window sets it by
    // default, next to the station's own files.
    YappReceiveRefusal() {
        // The station's own settings files, its modem path, its mailbox and log folders, and an
        // existing F are placed in the folder files are received into. A refusal must leave every
        // one of them untouched.
        temp.Write("progTerminal", prog().string() + "\r\n");
        temp.Write("prog/stationc.txt", "Q1AB\r\n");
        temp.Write("prog/soundmodempacket.DAT", "\"/opt/modem/direwolf\"\r\n");
        fs::create_directories(prog() / "PersonalMailbox");
        fs::create_directories(prog() / "Logs");
        temp.Write("prog/F", "the file before");
    }
    fs::path prog() const { return temp.path() / "prog"; }
};

TEST_F(YappReceiveRefusal, EachIsCancelledAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::string header;
        std::string largestFileKB;  // empty: not set
        std::uintmax_t available;
        Bytes data;  // after the header
        std::string cancel;
        std::string converse;
    };
    // plenty is 2^40 bytes. kept is 50 * 1024 * 1024 = 52428800, the 50 MB the message names. Free
    // space of kept + 1000 refuses 1001 bytes by one. Free space of kept - 1 refuses even 0 bytes.
    const std::uintmax_t plenty = std::uintmax_t{1} << 40, kept = 50 * 1024 * 1024;
    const std::string ownFile = "the name of one of this station's own files";
    const Case cases[] = {
        {"no size",
         "F",
         "",
         plenty,
         {},
         "File size unknown",
         RefusedLine("F", "no size announced")},
        {"a size that is no number",
         NameAndSize("F", "many"),
         "",
         plenty,
         {},
         "File size unknown",
         RefusedLine("F", "no size announced")},
        {"above the largest file received",
         NameAndSize("F", "1025"),
         "1",
         plenty,
         {},
         "File too large",
         RefusedLine("F", "1025 bytes, larger than the largest file received (1 KB)")},
        {"above the free space less the space kept",
         NameAndSize("F", "1001"),
         "",
         kept + 1000,
         {},
         "Not enough disk space",
         RefusedLine("F", "1001 bytes, more than the disk has free beyond the 50 MB kept")},
        {"less free space than is kept",
         NameAndSize("F", "0"),
         "",
         kept - 1,
         {},
         "Not enough disk space",
         RefusedLine("F", "0 bytes, more than the disk has free beyond the 50 MB kept")},
        {"data beyond the announced size", NameAndSize("F", "3"), "", plenty,
         FinalBlock(Hex("41 42 43 44")), "More data than announced",
         "*** YAPP receiving: F (3 bytes)\r\n*** YAPP ERROR: More data than announced (4/3 "
         "bytes)\r\n*** YAPP receive failed: F\r\n\r\ncmd:"},
        {"a settings file in another case",
         NameAndSize("STATIONC.TXT", "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine("STATIONC.TXT", ownFile)},
        {"a settings file beside the program folder",
         NameAndSize("PROGterminal", "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine("PROGterminal", ownFile)},
        {"the program itself",
         NameAndSize(RunningProgramName(), "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine(RunningProgramName(), ownFile)},
        {"the sound modem program",
         NameAndSize("DireWolf", "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine("DireWolf", ownFile)},
        {"the mailbox folder",
         NameAndSize("personalmailbox", "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine("personalmailbox", ownFile)},
        {"the logs folder",
         NameAndSize("LOGS", "5"),
         "",
         plenty,
         {},
         "File not saved",
         RefusedLine("LOGS", ownFile)},
    };
    const auto before = Contents(temp.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the settings keeps one case's LargestFileKB from reaching the next. With a
        // limit of 1 KB, 1025 bytes is one over.
        settings.values.clear();
        if (!c.largestFileKB.empty()) settings.Save("Yapp", "LargestFileKB", c.largestFileKB);
        disk.available = c.available;
        // The send-init's answer and any text it printed are thrown away, so each check sees only
        // what the header or data caused.
        ReceiveSendInit();
        Sent();
        out.Clear();
        Receive(Header(c.header));
        // In the data case, the header is accepted first and its answer thrown away. That leaves
        // the CN caused by the fourth byte, 4 of 3 announced.
        if (!c.data.empty()) {
            Sent();
            Receive(c.data);
        }
        const auto sent = Sent();
        // Exactly one frame, the CN, goes out per case.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].info, Cancel(c.cancel));
        EXPECT_EQ(Converse(), c.converse);
        EXPECT_EQ(s.yapp(0).YappMode, 0);
        EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
        // Includes prog/F still holding "the file before".
        EXPECT_EQ(Contents(temp.path()), before);
        // The sender's CA answering the CN is dropped.
        EXPECT_EQ(s.yapp(0).Leftovers, YappLeftovers::CancelAck);
    }
}

// A file exactly at a limit is taken.
TEST_F(YappReceiveRefusal, TheLimitsThemselvesAreAllowed) {
    // 1 KB is 1024 bytes and 1 MB is 1024 * 1024 bytes. Free space of 1024 * 1024 + 1024 leaves
    // exactly 1024 bytes beyond the space kept, so a 1024-byte file meets both limits with
    // equality.
    settings.Save("Yapp", "LargestFileKB", "1");
    settings.Save("Yapp", "FreeSpaceKeptMB", "1");
    disk.available = 1024 * 1024 + 1024;
    Start(NameAndSize("EXACT", "1024"));
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_DATA);
    const Bytes file = Pattern(1024);
    // Four data blocks of 256 bytes carry the 1024 bytes.
    for (std::size_t at = 0; at < 1024; at += 256) Receive(Block(Slice(file, at, 256)));
    // 03 01 is EF and 04 01 is ET, as the plain sender in the interop test sends them.
    Receive(Hex("03 01 04 01"));
    EXPECT_EQ(ReadFile((prog() / "EXACT").string()), ToText(file));
}

// A failure to make the file is found before any data is taken, too.
TEST_F(YappReceiveRefusal, AReceiveFolderThatCannotBeMadeIsCancelledAtTheHeader) {
    // Without progTerminal, files go to prog/Received. A plain file already at that name makes
    // creating the folder fail with the system's File exists error.
    fs::remove(temp.path() / "progTerminal");
    temp.Write("prog/Received", "a file where the folder goes");
    ReceiveSendInit();
    Sent();
    // Marked open, so that the failure can be seen closing the progress view.
    progress.open = true;
    Receive(Header(NameAndSize("F", "3")));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].info, Cancel("File not saved"));
    EXPECT_EQ(Converse(), "*** YAPP ERROR: Cannot save " + ReceivedPath("F") +
                              ": cannot create the folder: File exists\r\n*** YAPP receive "
                              "failed: F\r\n\r\ncmd:");
    EXPECT_FALSE(fs::is_regular_file(ReceivedPath("F")));
    EXPECT_EQ(s.yapp(0).YappMode, 0);
    EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
    EXPECT_FALSE(progress.open);
}
