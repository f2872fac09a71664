// A received file is written to a temporary file in the receive folder as it
// arrives and takes its name only once whole: a receive that ends early in
// any way leaves a file of that name as it was and no temporary file, and the
// data is never held whole in memory.
#include <filesystem>

#include "link/connection.h"
#include "support/hex.h"
#include "yapp/yapp_cancel.h"
#include "yapp_receiver_fixture.h"

namespace fs = std::filesystem;

class YappReceivedFile : public YappReceiver {
  protected:
    fs::path folder() const { return temp.path() / "prog" / "Received"; }
    // The temporary files beside the target, with their sizes.
    std::vector<std::uintmax_t> TemporarySizes() const {
        std::vector<std::uintmax_t> sizes;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string().starts_with("F.tmp-"))
                sizes.push_back(entry.file_size());
        return sizes;
    }
    std::string Names() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(folder()))
            names += entry.path().filename().string() + " ";
        return names;
    }
};

TEST_F(YappReceivedFile, AReceiveEndedHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the sender cancels", [&] { Receive(Hex("18 00")); }},
        {"the operator cancels", [&] { CancelYappTransfer(s, 0); }},
        {"the link fails", [&] { ResetSession(s.links, s.link(0)); }},
        {"the transmission ends short", [&] { Receive(Hex("03 01 04 01")); }},
    };
    const Bytes file = Pattern(1024);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.link(0).SessionActive = true;
        fs::create_directories(folder());
        WriteFile(folder() / "F", ToBytes("the file before"));
        Start(NameAndSize("F", "1024"));
        Receive(Block(Slice(file, 0, 256)));
        Receive(Block(Slice(file, 256, 256)));
        EXPECT_EQ(TemporarySizes(), std::vector<std::uintmax_t>{512});
        c.end();
        EXPECT_EQ(ReadFile((folder() / "F").string()), "the file before");
        EXPECT_EQ(Names(), "F ");
    }
    s.link(0).SessionActive = true;
    Start(NameAndSize("F", "1024"));
    for (std::size_t at = 0; at < 1024; at += 256) Receive(Block(Slice(file, at, 256)));
    Receive(Hex("03 01 04 01"));
    EXPECT_EQ(ReadFile((folder() / "F").string()), ToText(file));
    EXPECT_EQ(Names(), "F ");
}

// The temporary file grows block by block while the target keeps its old
// content, and the receiver's buffer never grows past one frame's worth.
TEST_F(YappReceivedFile, ALargeFileGoesToTheDiskAsItComes) {
    fs::create_directories(folder());
    WriteFile(folder() / "F", ToBytes("old"));
    const std::size_t size = 200 * 256;
    const Bytes file = Pattern(size);
    Start(NameAndSize("F", std::to_string(size)));
    for (std::size_t at = 0; at < size; at += 256) {
        Receive(Block(Slice(file, at, 256)));
        ASSERT_EQ(TemporarySizes(), std::vector<std::uintmax_t>{at + 256});
        ASSERT_EQ(ReadFile((folder() / "F").string()), "old");
    }
    EXPECT_EQ(s.yapp(0).YappRxBuffer.size(), kYappRxBufferStart);
    Receive(Hex("03 01 04 01"));
    EXPECT_EQ(ReadFile((folder() / "F").string()), ToText(file));
    EXPECT_TRUE(TemporarySizes().empty());
}
