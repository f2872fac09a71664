// YAPP over a real radio channel at 1200 baud: two stations of the project's
// library, one on Dire Wolf A's KISS port and one on B's, exchange a 20 kB
// binary file each way; it is saved byte-identical and the sender's and the
// receiver's progress windows reach "Transfer Complete!".
#include <gtest/gtest.h>

#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/yapp_on_air.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;

class YappOverRadio : public ::testing::TestWithParam<bool> {};  // A sends
}  // namespace

TEST_P(YappOverRadio, TwentyKilobytesArriveIdentical) {
    TempFolder folder;
    RadioChannel channel({.baud = 1200});
    FakeProgressView progressA, progressB;
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a", &progressA);
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b", &progressB);
    std::filesystem::create_directories(folder.path() / "a");
    std::filesystem::create_directories(folder.path() / "b");
    const auto failure = [&] {
        return "A:\n" + a.Transcript() + a.ConverseText() + "\nB:\n" + b.Transcript() +
               b.ConverseText() + "\n" + channel.Logs();
    };
    a.Call("Q1AB");
    ASSERT_TRUE(a.WaitConnected(30s)) << failure();

    const std::string content = YappFileContent();
    folder.Write("DATA.BIN", content);
    HeadlessStation& sender = GetParam() ? a : b;
    HeadlessStation& receiver = GetParam() ? b : a;
    FakeProgressView& receiverProgress = GetParam() ? progressB : progressA;
    FakeProgressView& senderProgress = GetParam() ? progressA : progressB;
    sender.With([&](Station& s) { YappStartSend(s, (folder.path() / "DATA.BIN").string()); });

    ASSERT_TRUE(sender.WaitUntil(YappFinished, kYappTransferTimeout)) << failure();
    ASSERT_TRUE(receiver.WaitUntil(YappFinished, 10s)) << failure();
    const std::string saved = GetParam() ? "b/Received/DATA.BIN" : "a/Received/DATA.BIN";
    EXPECT_EQ(folder.Read(saved), content) << failure();
    receiver.With([&](Station&) {
        EXPECT_EQ(receiverProgress.completed, "DATA.BIN");
        EXPECT_EQ(senderProgress.completed, "DATA.BIN");
    });
    EXPECT_NE(sender.ConverseText().find("*** YAPP complete: DATA.BIN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Directions, YappOverRadio, ::testing::Bool(), [](const auto& info) {
    return info.param ? "A_sends_to_B" : "B_sends_to_A";
});
