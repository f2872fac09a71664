// YAPP between the program's main window on Dire Wolf A and a station of the
// project's library on B's KISS port, at 1200 baud: a 20 kB binary file each
// way, one test a direction. The operator picks the file in the program's own
// file-open dialog; the file is saved byte-identical and the program's
// progress window reaches "Transfer Complete!" before it closes.
#include "harness/yapp_on_air.h"

#include <QFileDialog>
#include <filesystem>
#include <iostream>

#include "harness/headless_station.h"
#include "on_air_terminal.h"
#include "support/ui/modal_file_dialog.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kRemote = "Q1AB";

class YappOnAir : public OnAirTerminal {
  protected:
    void SetUp() override {
        RadioChannelOptions options;
        options.baud = 1200;
        channel = std::make_unique<RadioChannel>(options);
        std::filesystem::create_directories(folder / "remote");
        remote = std::make_unique<HeadlessStation>(channel->KissPortB(), kRemote, folder / "remote",
                                                   &remoteProgress);
        ConnectTcp();
        ASSERT_FALSE(HasFatalFailure());
        Type(std::string("c ") + kRemote);
        ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kRemote, 30s));
        ASSERT_TRUE(WaitRemote(
            [](const Station& r, const RecordingOutput&) { return r.conn.SessionActive; }, 10s));
        folder.Write("outbox/DATA.BIN", content);
    }

    void TearDown() override {
        if (HasFailure() && remote)
            std::cout << "Remote station:\n" << remote->Transcript() << remote->ConverseText();
        OnAirTerminal::TearDown();
    }

    // Waits on the remote station while the window goes on answering it: the
    // window's socket writes only from its event loop.
    bool WaitRemote(const HeadlessStation::Condition& holds, std::chrono::milliseconds timeout) {
        return Wait([&] { return remote->WaitUntil(holds, 0ms); }, timeout);
    }

    // The program's progress window as the transfer closed it.
    void ExpectProgressWindowCompleted(const std::string& direction) {
        ASSERT_EQ(progress.closed.size(), 1u);
        const auto& shown = progress.closed[0];
        EXPECT_EQ(shown.direction, direction);
        EXPECT_EQ(shown.fileName, "DATA.BIN");
        EXPECT_EQ(shown.status, "Transfer Complete!");
        EXPECT_EQ(shown.progress, "Complete: DATA.BIN");
    }

    void ExpectSavedIdentical(const std::filesystem::path& saved) {
        const std::string bytes = folder.Read(saved);
        EXPECT_TRUE(bytes == content)
            << saved << ": " << bytes.size() << " bytes, " << content.size() << " sent";
    }

    const std::string content = YappFileContent();
    FakeProgressView remoteProgress;
    std::unique_ptr<HeadlessStation> remote;
};

TEST_F(YappOnAir, OperatorSendsAFileChosenInTheDialog) {
    WriteBesideProgramFolder("SENDterminal.DAT", (folder / "outbox").string() + "\r\n");
    WhenFileDialogOpens([](QFileDialog& dialog) {
        dialog.selectFile("DATA.BIN");
        static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
    });
    frm->CmdSendYapp->click();
    ASSERT_TRUE(WaitConverse("*** YAPP sending: DATA.BIN (20000 bytes)", 5s));

    ASSERT_TRUE(Wait([&] { return s->yapp.YappMode == 0; }, kYappTransferTimeout));
    EXPECT_TRUE(WaitConverse("*** YAPP complete: DATA.BIN", 1s));
    ExpectProgressWindowCompleted("Sending");
    ASSERT_TRUE(WaitRemote(YappFinished, 10s));
    ExpectSavedIdentical("remote/Received/DATA.BIN");
    remote->With([&](Station&) { EXPECT_EQ(remoteProgress.completed, "DATA.BIN"); });
}

TEST_F(YappOnAir, RemoteStationSendsToTheProgram) {
    remote->With([&](Station& r) { YappStartSend(r, (folder / "outbox" / "DATA.BIN").string()); });

    ASSERT_TRUE(WaitConverse("*** YAPP received: DATA.BIN", kYappTransferTimeout));
    EXPECT_EQ(s->yapp.YappMode, 0);
    ExpectProgressWindowCompleted("Receiving");
    ExpectSavedIdentical("prog/Received/DATA.BIN");
    ASSERT_TRUE(WaitRemote(YappFinished, 30s));
    EXPECT_NE(remote->ConverseText().find("*** YAPP complete: DATA.BIN"), std::string::npos);
}
}  // namespace
