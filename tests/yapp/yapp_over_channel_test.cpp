// Transfers over the simulated channel that do not simply succeed: one at a
// time in either direction, a file the receiver cannot keep, a file that
// shrinks while it is sent, a cancel with data still on its way, and a name
// a remote station should not choose.
#include <gtest/gtest.h>

#include "link/retransmission.h"
#include "support/random_bytes.h"
#include "support/sim_channel.h"
#include "support/temp_folder.h"
#include "yapp/send_mail_by_yapp.h"
#include "yapp/yapp_cancel.h"
#include "yapp/yapp_sender.h"

namespace {

class YappOverChannel : public ::testing::Test {
  protected:
    TempFolder temp;
    SimChannel channel{
        "Q9ZZ", "Q1AB", {.seed = 5, .baud = 9600, .stepSeconds = 0.01, .folder = temp.path()}};
    TestStation& a = channel.a;
    TestStation& b = channel.b;

    void SetUp() override {
        ASSERT_TRUE(channel.Connect(a, b, 120));
        a.out.Clear();
        b.out.Clear();
    }
    // A file outside both program folders; its path.
    std::string Source(const std::string& name, std::size_t size) {
        temp.Write(name, RandomBytes(size, 7));
        return (temp / name).string();
    }
    bool RunUntilBothIdle() {
        return channel.RunUntil(
            [&] { return a.s.yapp(0).YappMode == 0 && b.s.yapp(0).YappMode == 0; }, 600);
    }
    bool RunUntilReceiving() {
        return channel.RunUntil([&] { return b.s.yapp(0).YappRxState == WAIT_DATA; }, 60);
    }
    static std::string Converse(const TestStation& t) { return t.out.All("converse"); }
    std::string Trace() const { return "A:\n" + Converse(a) + "\nB:\n" + Converse(b); }
};

TEST_F(YappOverChannel, OneTransferAtATimeEitherWay) {
    const std::string one = Source("ONE.BIN", 4096);
    YappStartSend(a.s, 0, one);
    ASSERT_TRUE(RunUntilReceiving());
    const std::string two = Source("TWO.BIN", 10);
    YappStartSend(a.s, 0, two);
    SendMailByYapp(b.s, 0);
    YappStartSend(b.s, 0, two);
    // A remote that asks to send while it receives.
    SendInformation(b.s.links, b.s.link(0), {0x05, 0x01});
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();

    EXPECT_EQ(Converse(a),
              "*** YAPP sending: ONE.BIN (4096 bytes)\r\n"
              "*** YAPP transfer already in progress\r\n"
              "*** YAPP send request refused: a transfer is in progress\r\n"
              "*** YAPP complete: ONE.BIN\r\n\r\ncmd:");
    ASSERT_EQ(b.dialogs.boxes.size(), 1u);
    EXPECT_EQ(b.dialogs.boxes[0].text, "A YAPP transfer is already in progress.");
    EXPECT_TRUE(b.files.asked.empty());
    EXPECT_NE(Converse(b).find("*** YAPP transfer already in progress\r\n"), std::string::npos);
    EXPECT_EQ(temp.Read("b/Received/ONE.BIN"), temp.Read("ONE.BIN"));
    EXPECT_FALSE(std::filesystem::exists(temp / "a/Received"));
}

// The dialog is modal, and frames are handled while it is open.
TEST_F(YappOverChannel, RequestArrivingWhileTheFileDialogIsOpenWins) {
    temp.Write("bSENDterminal.DAT", temp.path().string() + "\r\n");
    const std::string one = Source("ONE.BIN", 1000);
    b.files.choice = Source("TWO.BIN", 10);
    b.files.whileOpen = [&] {
        YappStartSend(a.s, 0, one);
        ASSERT_TRUE(RunUntilReceiving());
    };
    SendMailByYapp(b.s, 0);
    EXPECT_EQ(b.files.asked.size(), 1u);
    EXPECT_EQ(b.s.yapp(0).YappRxState, WAIT_DATA);
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();
    EXPECT_NE(Converse(b).find("*** YAPP transfer already in progress\r\n"), std::string::npos);
    EXPECT_EQ(temp.Read("b/Received/ONE.BIN"), temp.Read("ONE.BIN"));
    EXPECT_NE(Converse(a).find("*** YAPP complete: ONE.BIN"), std::string::npos);
}

// The sender hears of it, and text flows again both ways.
TEST_F(YappOverChannel, FileTheReceiverCannotSaveFailsAtBothEnds) {
    temp.Write("b/Received", "a file where the receive folder goes");
    YappStartSend(a.s, 0, Source("LOST.BIN", 1000));
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();
    EXPECT_EQ(Converse(a),
              "*** YAPP sending: LOST.BIN (1000 bytes)\r\n*** YAPP cancelled\r\n\r\ncmd:");
    EXPECT_NE(Converse(b).find("*** YAPP receive failed: LOST.BIN\r\n\r\ncmd:"), std::string::npos)
        << Converse(b);
    EXPECT_EQ(b.progress.completed, "");

    SimChannel::Type(a, "still here\r");
    SimChannel::Type(b, "so am I\r");
    channel.Run(10);
    EXPECT_EQ(b.out.All("received"), "still here\r\n");
    EXPECT_EQ(a.out.All("received"), "so am I\r\n");
}

// The file is read a block at a time as it goes out.
TEST_F(YappOverChannel, FileThatShrinksWhileSentIsCancelled) {
    const std::string path = Source("SHRINK.BIN", 4096);
    YappStartSend(a.s, 0, path);
    ASSERT_TRUE(channel.RunUntil([&] { return b.s.yapp(0).YappRxReceived >= 512; }, 60));
    std::filesystem::resize_file(path, 100);
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();
    EXPECT_NE(Converse(a).find("*** YAPP ERROR: Cannot read " + path +
                               ": the file has become shorter\r\n\r\ncmd:"),
              std::string::npos)
        << Converse(a);
    EXPECT_NE(Converse(b).find("*** YAPP transfer cancelled\r\n"), std::string::npos);
    channel.Run(10);
    EXPECT_EQ(a.out.All("received"), "") << "B's answer to the cancel is not text";
    EXPECT_FALSE(std::filesystem::exists(temp / "b/Received/SHRINK.BIN"));
    EXPECT_TRUE(a.s.link(0).SessionActive && b.s.link(0).SessionActive);
}

TEST_F(YappOverChannel, DataStillArrivingAfterCancelIsNotShown) {
    YappStartSend(a.s, 0, Source("BIG.BIN", 4096));
    ASSERT_TRUE(channel.RunUntil([&] { return b.s.yapp(0).YappRxReceived >= 1024; }, 60));
    CancelYappTransfer(b.s, 0);
    ASSERT_TRUE(channel.RunUntil(
        [&] { return !a.s.link(0).SessionActive && !b.s.link(0).SessionActive; }, 60));
    EXPECT_EQ(b.out.All("received"), "");
}

// A line typed just as the remote begins a send is lost on the air. The
// frame stays kept while the receive starts, so the remote's answer to our
// poll shows the gap: the line goes again, reaches the remote, and the file
// follows; the link never fails.
TEST_F(YappOverChannel, LineLostAsTheRemoteBeginsASendStillArrives) {
    channel.LoseNextFrameOf(b);
    SimChannel::Type(b, "typed as the file came\r");
    YappStartSend(a.s, 0, Source("LATE.BIN", 1000));
    ASSERT_TRUE(channel.RunUntil(
        [&] { return std::filesystem::exists(temp / "b/Received/LATE.BIN"); }, 600))
        << Trace();
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();
    EXPECT_EQ(temp.Read("b/Received/LATE.BIN"), temp.Read("LATE.BIN"));
    EXPECT_EQ(a.out.All("received"), "typed as the file came\r\n");
    EXPECT_NE(Converse(a).find("*** YAPP complete: LATE.BIN"), std::string::npos);
    EXPECT_EQ(Trace().find("*** Link failed"), std::string::npos) << Trace();
    EXPECT_TRUE(a.s.link(0).SessionActive && b.s.link(0).SessionActive);
}

TEST_F(YappOverChannel, NameBeginningWithADotIsSavedWithoutIt) {
    temp.Write(".profile", "x=1\n");
    YappStartSend(a.s, 0, (temp / ".profile").string());
    ASSERT_TRUE(RunUntilBothIdle()) << Trace();
    EXPECT_EQ(temp.Read("b/Received/profile"), "x=1\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "b/Received/.profile"));
}

}  // namespace
