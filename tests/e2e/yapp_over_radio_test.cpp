// YAPP over a real radio channel at 1200 baud: two stations of the project's
// library, one on Dire Wolf A's KISS port and one on B's, exchange a 20 kB
// binary file each way; it is saved byte-identical and the sender's and the
// receiver's progress windows reach "Transfer Complete!". A file the receiver
// cannot save fails at both ends; a receive the operator cancels halfway
// leaves the file it would have replaced whole.
#include <gtest/gtest.h>

#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/yapp_on_air.h"
#include "support/temp_folder.h"
#include "yapp/yapp_cancel.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;

class YappOverRadio : public ::testing::TestWithParam<bool> {};  // A sends

// What both stations sent, heard and showed, and what Dire Wolf said.
std::string Story(HeadlessStation& a, HeadlessStation& b, const RadioChannel& channel) {
    return "A:\n" + a.Transcript() + a.ConverseText() + "\nB:\n" + b.Transcript() +
           b.ConverseText() + "\n" + channel.Logs();
}
}  // namespace

TEST_P(YappOverRadio, TwentyKilobytesArriveIdentical) {
    TempFolder folder;
    RadioChannel channel({.baud = 1200});
    FakeProgressView progressA, progressB;
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a", &progressA);
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b", &progressB);
    std::filesystem::create_directories(folder.path() / "a");
    std::filesystem::create_directories(folder.path() / "b");
    const auto failure = [&] { return Story(a, b, channel); };
    a.Call("Q1AB");
    ASSERT_TRUE(a.WaitConnected(30s)) << failure();

    const std::string content = YappFileContent();
    folder.Write("DATA.BIN", content);
    HeadlessStation& sender = GetParam() ? a : b;
    HeadlessStation& receiver = GetParam() ? b : a;
    FakeProgressView& receiverProgress = GetParam() ? progressB : progressA;
    FakeProgressView& senderProgress = GetParam() ? progressA : progressB;
    sender.With([&](Station& s) { YappStartSend(s, 0, (folder.path() / "DATA.BIN").string()); });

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

// The receiver cannot save the file: the sender sees the transfer fail, not
// complete, and both ends take text again.
TEST(YappOverRadioFailure, FileTheReceiverCannotSaveFailsAtTheSender) {
    TempFolder folder;
    RadioChannel channel({.baud = 1200});
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a");
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b");
    folder.Write("b/Received", "a file where the receive folder goes");
    std::filesystem::create_directories(folder.path() / "a");
    const auto failure = [&] { return Story(a, b, channel); };
    a.Call("Q1AB");
    ASSERT_TRUE(a.WaitConnected(30s)) << failure();
    folder.Write("DATA.BIN", YappFileContent().substr(0, 1000));
    a.With([&](Station& s) { YappStartSend(s, 0, (folder.path() / "DATA.BIN").string()); });

    ASSERT_TRUE(a.WaitUntil(YappFinished, 120s)) << failure();
    ASSERT_TRUE(b.WaitUntil(YappFinished, 10s)) << failure();
    EXPECT_NE(a.ConverseText().find("*** YAPP cancelled"), std::string::npos) << failure();
    EXPECT_EQ(a.ConverseText().find("*** YAPP complete"), std::string::npos) << failure();
    EXPECT_NE(b.ConverseText().find("*** YAPP receive failed: DATA.BIN"), std::string::npos)
        << failure();

    a.Send("still here\r");
    ASSERT_TRUE(b.WaitReceivedText(12, 30s)) << failure();
    EXPECT_EQ(b.ReceivedText(), "still here\r\n");
}

// The receiving operator cancels halfway through a file whose name is taken:
// the old file is whole, and nothing of the new one is left in the folder.
TEST(YappOverRadioCancel, ReceiveCancelledHalfwayLeavesTheOldFileWhole) {
    TempFolder folder;
    RadioChannel channel({.baud = 1200});
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a");
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b");
    std::filesystem::create_directories(folder.path() / "a");
    const std::string old = "the file as it was before the transfer\r\n";
    folder.Write("b/Received/DATA.BIN", old);
    const auto failure = [&] { return Story(a, b, channel); };
    a.Call("Q1AB");
    ASSERT_TRUE(a.WaitConnected(30s)) << failure();
    constexpr std::int32_t kBytes = 4000;
    folder.Write("DATA.BIN", YappFileContent().substr(0, kBytes));
    a.With([&](Station& s) { YappStartSend(s, 0, (folder.path() / "DATA.BIN").string()); });

    ASSERT_TRUE(
        b.WaitUntil([](const Station& s,
                       const RecordingOutput&) { return s.yapp(0).YappRxReceived >= kBytes / 2; },
                    120s))
        << failure();
    b.With([](Station& s) { CancelYappTransfer(s, 0); });
    ASSERT_TRUE(b.WaitUntil(YappFinished, 10s)) << failure();
    ASSERT_TRUE(a.WaitUntil(YappFinished, 60s)) << failure();

    EXPECT_EQ(folder.Read("b/Received/DATA.BIN"), old) << failure();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "b/Received"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"DATA.BIN"}) << failure();
    EXPECT_EQ(a.ConverseText().find("*** YAPP complete"), std::string::npos) << failure();
}
