// YAPP between the program's main window on Dire Wolf A and a station of the
// project's library on B's KISS port, at 1200 baud: a 20 kB binary file each
// way, one test a direction. The operator picks the file in the program's own
// file-open dialog; the file is saved byte-identical and the program's
// progress window reaches "Transfer Complete!" before it closes.
#include "harness/yapp_on_air.h"

#include <QFileDialog>
#include <QPushButton>
#include <filesystem>
#include <iostream>

#include "harness/headless_station.h"
#include "support/ui/modal_file_dialog.h"
#include "terminal_on_air_fixture.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;

// The library station's call; the fixture's AGW remote (Q1AB) stays idle.
constexpr const char* kLibraryStation = "Q2AB";

class YappOnAir : public TerminalOnAirFixture {
  protected:
    void SetUp() override {
        RadioChannelOptions options;
        options.baud = 1200;
        StartChannel(options);
        std::filesystem::create_directories(folder / "peer");
        peer = std::make_unique<HeadlessStation>(channel->KissPortB(), kLibraryStation,
                                                 folder / "peer", &peerProgress);
        OpenTcpCarrier();
        ASSERT_FALSE(HasFatalFailure());
        Type(std::string("c ") + kLibraryStation);
        ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kLibraryStation, 30s));
        ASSERT_TRUE(WaitPeer(
            [](const Station& p, const RecordingOutput&) { return p.link(0).SessionActive; }, 10s));
        folder.Write("outbox/DATA.BIN", content);
    }

    void TearDown() override {
        if (HasFailure() && peer)
            std::cout << "Library station:\n" << peer->Transcript() << peer->ConverseText();
        TerminalOnAirFixture::TearDown();
    }

    // Waits on the library station while the window goes on answering it:
    // the window's socket writes only from its event loop.
    bool WaitPeer(const HeadlessStation::Condition& holds, std::chrono::milliseconds timeout) {
        return Wait([&] { return peer->WaitUntil(holds, 0ms); }, timeout);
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
    FakeProgressView peerProgress;
    std::unique_ptr<HeadlessStation> peer;
};

TEST_F(YappOnAir, OperatorSendsAFileChosenInTheDialog) {
    WriteBesideProgramFolder("SENDterminal.DAT", (folder / "outbox").string() + "\r\n");
    WhenFileDialogOpens([](QFileDialog& dialog) {
        dialog.selectFile("DATA.BIN");
        static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
    });
    frm->CmdSendYapp->click();
    ASSERT_TRUE(WaitConverse("*** YAPP sending: DATA.BIN (20000 bytes)", 5s));

    ASSERT_TRUE(Wait([&] { return s->yapp(0).YappMode == 0; }, kYappTransferTimeout));
    EXPECT_TRUE(WaitConverse("*** YAPP complete: DATA.BIN", 1s));
    ExpectProgressWindowCompleted("Sending");
    ASSERT_TRUE(WaitPeer(YappFinished, 10s));
    ExpectSavedIdentical("peer/Received/DATA.BIN");
    peer->With([&](Station&) { EXPECT_EQ(peerProgress.completed, "DATA.BIN"); });
}

TEST_F(YappOnAir, LibraryStationSendsToTheProgram) {
    peer->With([&](Station& r) { YappStartSend(r, 0, (folder / "outbox" / "DATA.BIN").string()); });

    ASSERT_TRUE(WaitConverse("*** YAPP received: DATA.BIN", kYappTransferTimeout));
    EXPECT_EQ(s->yapp(0).YappMode, 0);
    ExpectProgressWindowCompleted("Receiving");
    ExpectSavedIdentical("prog/Received/DATA.BIN");
    ASSERT_TRUE(WaitPeer(YappFinished, 30s));
    EXPECT_NE(peer->ConverseText().find("*** YAPP complete: DATA.BIN"), std::string::npos);
}
}  // namespace
