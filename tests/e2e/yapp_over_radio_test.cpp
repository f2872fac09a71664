// YAPP over a real radio channel: two stations of the project's library, one
// on Dire Wolf A's KISS port and one on B's, exchange a 20 kB binary file each
// way, at 1200 baud on the default link and at 9600 on a 2.2 link (modulo 128,
// window 32, 512-byte field); it is saved byte-identical and the sender's and
// the receiver's progress windows reach "Transfer Complete!". A file the receiver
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

struct YappCase {
    const char* name;
    bool aSends;
    bool v22;  // A calls with SABME, B takes it; window 32, 512-byte field
    int baud;
};

class YappOverRadio : public ::testing::TestWithParam<YappCase> {};

void SetUp22(HeadlessStation& station, Ax25Version version) {
    station.With([version](Station& s) {
        s.links.parameters.version = version;
        s.links.parameters.window = 32;
        s.links.parameters.yappField = 512;
    });
}

// What both stations sent, heard and showed, and what Dire Wolf said.
std::string Story(HeadlessStation& a, HeadlessStation& b, const RadioChannel& channel) {
    return "A:\n" + a.Transcript() + a.ConverseText() + "\nB:\n" + b.Transcript() +
           b.ConverseText() + "\n" + channel.Logs();
}
}  // namespace

TEST_P(YappOverRadio, TwentyKilobytesArriveIdentical) {
    const YappCase& c = GetParam();
    TempFolder folder;
    RadioChannel channel({.baud = c.baud});
    FakeProgressView progressA, progressB;
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a", &progressA);
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b", &progressB);
    std::filesystem::create_directories(folder.path() / "a");
    std::filesystem::create_directories(folder.path() / "b");
    const auto failure = [&] { return Story(a, b, channel); };
    if (c.v22) {
        SetUp22(a, Ax25Version::V22First);
        SetUp22(b, Ax25Version::V22WhenCalled);
    }
    a.Call("Q1AB");
    ASSERT_TRUE(a.WaitConnected(30s)) << failure();
    if (c.v22) {
        EXPECT_EQ(a.CountFrames("> N0CALL-1>Q1AB cmd SABME P/F"), 1) << failure();
        EXPECT_EQ(a.CountFrames("[<>] \\S+ cmd SABM P/F"), 0) << failure();
        for (HeadlessStation* station : {&a, &b})
            station->With([](Station& s) { EXPECT_EQ(s.link(0).modulo, Modulo::OneTwentyEight); });
    }

    const std::string content = YappFileContent();
    folder.Write("DATA.BIN", content);
    HeadlessStation& sender = c.aSends ? a : b;
    HeadlessStation& receiver = c.aSends ? b : a;
    FakeProgressView& receiverProgress = c.aSends ? progressB : progressA;
    FakeProgressView& senderProgress = c.aSends ? progressA : progressB;
    sender.With([&](Station& s) { YappStartSend(s, 0, (folder.path() / "DATA.BIN").string()); });

    ASSERT_TRUE(sender.WaitUntil(YappFinished, kYappTransferTimeout)) << failure();
    ASSERT_TRUE(receiver.WaitUntil(YappFinished, 10s)) << failure();
    const std::string saved = c.aSends ? "b/Received/DATA.BIN" : "a/Received/DATA.BIN";
    EXPECT_EQ(folder.Read(saved), content) << failure();
    receiver.With([&](Station&) {
        EXPECT_EQ(receiverProgress.completed, "DATA.BIN");
        EXPECT_EQ(senderProgress.completed, "DATA.BIN");
    });
    EXPECT_NE(sender.ConverseText().find("*** YAPP complete: DATA.BIN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Directions, YappOverRadio,
                         ::testing::Values(YappCase{"A_sends_to_B", true, false, 1200},
                                           YappCase{"B_sends_to_A", false, false, 1200},
                                           YappCase{"v2_2_A_sends_to_B", true, true, 9600},
                                           YappCase{"v2_2_B_sends_to_A", false, true, 9600}),
                         [](const auto& info) { return std::string(info.param.name); });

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
