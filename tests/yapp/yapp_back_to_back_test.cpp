// Two stations back to back over the simulated channel: files of every size
// that matters go both ways and are saved byte-identical, with and without
// frames lost in each direction (the link's recovery carries YAPP frames).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/random_bytes.h"
#include "support/sim_channel.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {
// One run's parameters: the test's name suffix, the file size in bytes, whether station a sends,
// and the fraction of frames the channel drops.
struct Transfer {
    const char* name;
    std::size_t size;
    bool fromA;
    double loss;
};

// Reads the whole file as bytes. A file that was never saved reads as empty, which cannot equal
// any of the non-empty contents below.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class YappBackToBack : public ::testing::TestWithParam<Transfer> {};
}  // namespace

TEST_P(YappBackToBack, FileArrivesIdentical) {
    const Transfer& t = GetParam();
    TempFolder temp;
    SimChannel channel(
        "Q9ZZ", "Q1AB",
        {.lossRate = t.loss, .seed = 5, .baud = 9600, .stepSeconds = 0.01, .folder = temp.path()});
    ASSERT_TRUE(channel.Connect(channel.a, channel.b, 120));
    TestStation& sender = t.fromA ? channel.a : channel.b;
    TestStation& receiver = t.fromA ? channel.b : channel.a;

    // The random content is seeded with its own size.
    const std::string content = RandomBytes(t.size, static_cast<unsigned>(t.size));
    temp.Write("FILE.BIN", content);
    YappStartSend(sender.s, 0, (temp.path() / "FILE.BIN").string());
    const auto saved = receiver.s.ProgramFolder() / "Received" / "FILE.BIN";
    // Both stations must return to YappMode 0 within the limit. On failure, both converse
    // transcripts are printed.
    ASSERT_TRUE(channel.RunUntil(
        [&] { return sender.s.yapp(0).YappMode == 0 && receiver.s.yapp(0).YappMode == 0; }, 20000))
        << sender.out.All("converse") << receiver.out.All("converse");

    EXPECT_EQ(FileText(saved), content);
    // Only files of 4096 bytes or more must actually have lost a frame. A smaller file may cross
    // without any loss.
    if (t.loss > 0 && t.size >= 4096) EXPECT_GT(channel.LostFrames(), 0);
    EXPECT_NE(sender.out.All("converse").find("*** YAPP complete: FILE.BIN"), std::string::npos);
    EXPECT_EQ(receiver.progress.completed, "FILE.BIN");
    // The link stays up afterwards: nothing of the transfer is left unanswered.
    channel.Run(60);
    EXPECT_TRUE(sender.s.link(0).SessionActive && receiver.s.link(0).SessionActive)
        << sender.out.All("converse") << receiver.out.All("converse");
}

// 255, 256 and 257 lie on either side of the 256-byte data packet, whose length byte 0 stands for
// 256. 300 * 1024 = 307200 bytes spans many windows of frames.
INSTANTIATE_TEST_SUITE_P(
    Sizes, YappBackToBack,
    ::testing::Values(
        Transfer{"1_byte_A_to_B", 1, true, 0}, Transfer{"255_B_to_A", 255, false, 0},
        Transfer{"256_A_to_B", 256, true, 0}, Transfer{"257_B_to_A", 257, false, 0},
        Transfer{"4KiB_A_to_B", 4096, true, 0}, Transfer{"4KiB_B_to_A", 4096, false, 0},
        Transfer{"300KiB_A_to_B", 300 * 1024, true, 0},
        Transfer{"300KiB_B_to_A", 300 * 1024, false, 0}, Transfer{"1_byte_with_loss", 1, true, 0.1},
        Transfer{"255_with_loss", 255, false, 0.1}, Transfer{"256_with_loss", 256, true, 0.1},
        Transfer{"257_with_loss", 257, false, 0.1},
        Transfer{"4KiB_A_to_B_with_loss", 4096, true, 0.1},
        Transfer{"4KiB_B_to_A_with_loss", 4096, false, 0.1},
        Transfer{"300KiB_A_to_B_with_loss", 300 * 1024, true, 0.1},
        Transfer{"300KiB_B_to_A_with_loss", 300 * 1024, false, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });
