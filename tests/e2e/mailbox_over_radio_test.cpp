// The personal mailbox against a real AX.25 peer: a remote station on Dire Wolf
// B calls the mailbox callsign of a headless station on Dire Wolf A, reads the
// help and leaves it with one Enter, leaves a message with a blank line and says
// goodbye; the station disconnects, the message file holds the lines and the
// local viewer shows them.
#include <gtest/gtest.h>

#include <iostream>

#include "harness/agw_client.h"
#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/wait_until.h"
#include "mailbox/local_viewer.h"
#include "support/temp_folder.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kStation = "N0CALL-1";
constexpr const char* kMailbox = "N0CALL-3";
constexpr const char* kRemote = "Q1AB";
const std::string kPrompt = "\r\nCommands:- T,B,?\r\nCommand: ";

TEST(MailboxOverRadio, CallerLeavesAMessageAndIsDisconnected) {
    TempFolder folder;
    RadioChannel channel;
    AgwClient remote(channel.AgwPortB());
    remote.Register(kRemote);
    HeadlessStation station(channel.KissPortA(), kStation, folder.path());
    station.With([](Station& s) {
        s.mailbox.PersonalMailboxEnabled = true;
        s.mailbox.MailboxCallsign = kMailbox;
    });
    const auto failure = [&] {
        return "Frames at the station:\n" + station.Transcript() + "Remote received:\n" +
               remote.ReceivedText() + "\n" + channel.Logs();
    };
    // Waits until the mailbox's whole answer has arrived.
    std::string heard;
    const auto hear = [&](const std::string& expected) {
        heard += expected;
        EXPECT_TRUE(remote.WaitReceivedText(heard.size(), 30s)) << failure();
        EXPECT_EQ(remote.ReceivedText(), heard) << failure();
    };
    // Each line entered goes in a frame of its own, an empty one too.
    const auto answer = [&](const std::string& line, const std::string& expected) {
        remote.SendData(kRemote, kMailbox, line + "\r");
        hear(expected);
    };

    remote.Connect(kRemote, kMailbox);
    ASSERT_TRUE(remote.WaitConnectNotices(1, 20s)) << failure();
    hear("\r\n*** N0CALL-3 PERSONAL MAILBOX ***\r\n\r\nOwner: N0CALL-1\r\n\r\n" +
         kPrompt.substr(2));
    answer("?",
           "\r\nPERSONAL MAILBOX COMMANDS\r\n-------------------------\r\nT - Leave a text "
           "message\r\nB - Bye / Disconnect\r\n? - Show command help\r\n\r\nPress ENTER to "
           "return to menu.\r\n");
    answer("", kPrompt);
    answer("T", "\r\nEnter your message.\r\nEnter /EX on a new line when finished.\r\n\r\n> ");
    answer("Hello", "> ");
    answer("", "> ");
    answer("World", "> ");
    answer("/EX", "\r\n*** Message saved ***\r\n" + kPrompt);
    answer("B", "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n");

    EXPECT_TRUE(remote.WaitDisconnectNotices(1, 20s)) << failure();
    EXPECT_TRUE(station.WaitDisconnected(20s)) << failure();
    EXPECT_GE(station.CountFrames("> N0CALL-3>Q1AB cmd DISC P/F"), 1) << failure();
    EXPECT_NE(station.ConverseText().find("*** Personal Mailbox connection from Q1AB"),
              std::string::npos);

    const std::string file = folder.Read("PersonalMailbox/MSG0001.MSG");
    EXPECT_TRUE(file.starts_with("NUMBER=1\r\nFROM=Q1AB\r\nTO=N0CALL-1\r\nDATE=")) << file;
    EXPECT_TRUE(file.ends_with("\r\nMESSAGE-BEGIN\r\nHello\r\n\r\nWorld\r\nMESSAGE-END\r\n"))
        << file;
    station.With([](Station& s) {
        OpenLocalMailbox(s, 0);
        ShowMailboxMessage(s, 0, 1);
    });
    const std::string pane = station.ConverseText();
    EXPECT_NE(pane.find("1  From: Q1AB  "), std::string::npos) << pane;
    EXPECT_NE(pane.find("From: Q1AB\r\nTo:   N0CALL-1\r\n"), std::string::npos) << pane;
    EXPECT_NE(pane.find("\r\n\r\nHello\r\n\r\nWorld\r\n"), std::string::npos) << pane;
}

}  // namespace
