// "Send Mail by YAPP": the message boxes before the dialog, the dialog's start
// folder and filter, and what the chosen file leads to.
#include "yapp/send_mail_by_yapp.h"

#include "support/ax25_frames.h"
#include "support/test_station.h"
#include "yapp_fixture.h"

class SendMailByYappButton : public YappFixture {
  protected:
    // "SENDterminal.DAT" sits beside the program folder.
    void WriteSendLocation(const std::string& content) {
        temp.Write("progSENDterminal.DAT", content);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& b : dialogs.boxes) texts.push_back(b.text);
        return texts;
    }
};

TEST_F(SendMailByYappButton, NotConnected) {
    s.link(0).SessionActive = false;
    WriteSendLocation("/tmp\r\n");
    SendMailByYapp(s, 0);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Not connected."});
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::None);
    EXPECT_TRUE(files.asked.empty());
}

TEST_F(SendMailByYappButton, MissingSendLocationGivesBothBoxes) {
    SendMailByYapp(s, 0);
    const std::string folder = (temp.path() / "prog").string() + "/";
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"SENDterminal.DAT not found in: " + folder,
                                        "SENDterminal.DAT does not contain a valid folder path."}));
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.boxes[0].title, "QD4KZB Terminal");
    EXPECT_TRUE(files.asked.empty());
}

TEST_F(SendMailByYappButton, BlankSendLocation) {
    WriteSendLocation("   \r\n");
    SendMailByYapp(s, 0);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"SENDterminal.DAT does not contain a valid folder path."});
    EXPECT_TRUE(files.asked.empty());
}

TEST_F(SendMailByYappButton, DialogStartsInTheSendFolder) {
    WriteSendLocation("/home/op/outbox\r\n");
    SendMailByYapp(s, 0);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].first, "/home/op/outbox");
    EXPECT_EQ(files.asked[0].second, "All Files (*.*)|*.*");
    EXPECT_TRUE(Sent().empty()) << "a cancelled dialog sends nothing";
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SendMailByYappButton, ChosenFileIsSent) {
    WriteSendLocation(temp.path().string() + "\r\n");
    WriteFile(temp.path() / "NOTE.TXT", ToBytes("hello"));
    files.choice = (temp.path() / "NOTE.TXT").string();
    SendMailByYapp(s, 0);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 05 01"});
    EXPECT_EQ(s.yapp(0).YappTxFileName, "NOTE.TXT");
}

// The file dialog stays open while the session ends (and another station
// connects on the channel): the file chosen for the first never goes to the
// second, nor to the same station calling anew.
TEST(SendMailByYappDialog, FileChosenForAnEndedSessionIsNotSent) {
    const struct {
        const char* name;
        std::vector<Bytes> whileOpen;
        bool sent;
    } rows[] = {
        {"nothing happens", {}, true},
        {"the session ends", {Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal)}, false},
        {"another station connects",
         {Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal),
          Ax25("N0CALL", "Q2CD", Marking::Command, kSABM | kPollFinal)},
         false},
        {"the same station calls again",
         {Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal),
          Ax25("N0CALL", "Q1AB", Marking::Command, kSABM | kPollFinal)},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        std::filesystem::create_directory(temp / "prog");
        temp.Write("progSENDterminal.DAT", temp.path().string() + "\r\n");
        temp.Write("NOTE.TXT", "hello");
        TestStation t("N0CALL", temp / "prog");
        t.Connect("Q1AB");
        t.files.choice = (temp / "NOTE.TXT").string();
        t.files.whileOpen = [&] {
            for (const Bytes& frame : row.whileOpen) t.Receive(frame);
        };
        SendMailByYapp(t.s, 0);
        EXPECT_EQ(t.s.yapp(0).YappMode == 2, row.sent);
        EXPECT_EQ(t.out.All("converse")
                          .find("*** File not sent: the session it was chosen for "
                                "has ended") == std::string::npos,
                  row.sent);
    }
}
