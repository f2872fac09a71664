// The mailbox's limits against real AX.25 peers over Dire Wolf at 9600 baud:
// a caller leaving a 40 kB message is refused as it passes 32 KB and the folder
// keeps nothing of it; a caller sending the mailbox a file by YAPP under the
// name of the station's callsign file is refused, and that file stays as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/agw_client.h"
#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/wait_until.h"
#include "harness/yapp_on_air.h"
#include "setup/settings_store.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kStation = "N0CALL-1";
constexpr const char* kMailbox = "N0CALL-3";
constexpr const char* kRemote = "Q1AB";
const std::string kPrompt = "\r\nCommands:- T,B,?\r\nCommand: ";
const std::string kGreeting =
    "\r\n*** N0CALL-3 PERSONAL MAILBOX ***\r\n\r\nOwner: N0CALL-1\r\n\r\nCommands:- T,B,?\r\n"
    "Command: ";

void OpenMailbox(HeadlessStation& station) {
    station.With([](Station& s) {
        s.mailbox.PersonalMailboxEnabled = true;
        s.mailbox.MailboxCallsign = kMailbox;
    });
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// While the caller still sends, it hears "> " for each frame taken, the refusal
// once as the message passes 32 KB, then nothing until its /EX brings the menu.
TEST(MailboxLimitsOverRadio, FortyKilobyteMessageIsRefusedAtTheCap) {
    TempFolder folder;
    RadioChannel channel;
    AgwClient remote(channel.AgwPortB());
    remote.Register(kRemote);
    HeadlessStation station(channel.KissPortA(), kStation, folder.path());
    OpenMailbox(station);
    const auto failure = [&] {
        return "Frames at the station:\n" + station.Transcript() + "Remote received:\n" +
               remote.ReceivedText() + "\n" + channel.Logs();
    };

    remote.Connect(kRemote, kMailbox);
    ASSERT_TRUE(remote.WaitConnectNotices(1, 20s)) << failure();
    ASSERT_TRUE(remote.WaitReceivedText(kGreeting.size(), 30s)) << failure();
    remote.SendData(kRemote, kMailbox, "T\r");
    const std::string line = std::string(99, 'x') + "\r";
    for (int chunk = 0; chunk < 40; ++chunk) {
        std::string thousand;
        for (int i = 0; i < 10; ++i) thousand += line;
        remote.SendData(kRemote, kMailbox, thousand);
    }
    remote.SendData(kRemote, kMailbox, "/EX\r");

    const std::string refusal = "\r\n*** Message longer than 32 KB - not saved ***\r\n";
    ASSERT_TRUE(WaitUntil([&] { return remote.ReceivedText().ends_with(refusal + kPrompt); }, 300s))
        << failure();
    const std::string heard = remote.ReceivedText();
    EXPECT_EQ(Count(heard, refusal), 1u) << failure();
    EXPECT_EQ(heard.find("Message saved"), std::string::npos) << failure();
    EXPECT_GT(Count(heard, "> "), 100u) << "lines were taken until the cap";
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(folder.path() / "PersonalMailbox", ec) || ec) << failure();

    remote.Disconnect(kRemote, kMailbox);
    EXPECT_TRUE(remote.WaitDisconnectNotices(1, 20s)) << failure();
}

// The mailbox station receives files into its program folder, where its
// callsign file lives: the caller's file of that name is refused before any data.
TEST(MailboxLimitsOverRadio, YappFileNamedLikeTheCallsignFileIsRefused) {
    TempFolder folder;
    RadioChannel channel;
    const fs::path home = folder.path() / "a";
    fs::create_directories(home);
    fs::create_directories(folder.path() / "b");
    std::ofstream(SettingsPath(home, settings_files::kReceiveLocation)) << home.string() << "\r\n";
    folder.Write("a/stationc.txt", "N0CALL-1\r\n");
    folder.Write("send/stationc.txt", "Q9BAD\r\n");

    HeadlessStation station(channel.KissPortA(), kStation, home);
    HeadlessStation caller(channel.KissPortB(), kRemote, folder.path() / "b");
    OpenMailbox(station);
    const auto failure = [&] {
        return "Station:\n" + station.Transcript() + station.ConverseText() + "\nCaller:\n" +
               caller.Transcript() + caller.ConverseText() + "\n" + channel.Logs();
    };

    caller.Call(kMailbox);
    ASSERT_TRUE(caller.WaitConnected(30s)) << failure();
    const auto greeted = [](const Station&, const RecordingOutput& out) {
        return out.All("received").find("Command: ") != std::string::npos;
    };
    ASSERT_TRUE(caller.WaitUntil(greeted, 30s)) << failure();
    caller.With([&](Station& s) {
        YappStartSend(s, 0, (folder.path() / "send" / "stationc.txt").string());
    });

    ASSERT_TRUE(caller.WaitUntil(YappFinished, 120s)) << failure();
    EXPECT_NE(caller.ConverseText().find("*** YAPP cancelled"), std::string::npos) << failure();
    EXPECT_NE(station.ConverseText().find("*** YAPP receive refused: stationc.txt from Q1AB"),
              std::string::npos)
        << failure();
    EXPECT_EQ(folder.Read("a/stationc.txt"), "N0CALL-1\r\n");
    for (const auto& entry : fs::directory_iterator(home))
        EXPECT_FALSE(entry.path().filename().string().starts_with("stationc.txt.tmp"))
            << entry.path();
}

}  // namespace
