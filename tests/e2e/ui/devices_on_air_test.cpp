// Devices that come and go, and radios that echo, with the main window on a
// real channel. A pseudo-terminal made by socat at a stable name stands for a
// serial TNC (socat bridges it to Dire Wolf A's KISS port): killing socat is
// the radio switched off, starting it again at the same name its return. A
// KISS proxy in front of A hands back every frame the station sends, as some
// radios do: the session runs as without it.
#include <QLineEdit>
#include <QPushButton>
#include <iostream>
#include <map>

#include "harness/child_process.h"
#include "harness/echoing_kiss_proxy.h"
#include "harness/frame_description.h"
#include "setup/serial_reopen_setting.h"
#include "station/station.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class VanishingDevice : public TerminalOnAirFixture {
  protected:
    void SetUp() override {
        StartChannel({});
        device = channel->folder() / "ttyRADIO";
        SaveSerialReopen(settings, true);
        SwitchRadioOn();
        OpenSerialCarrier(device.string());
    }

    void SwitchRadioOn() {
        radio = std::make_unique<ChildProcess>(
            std::vector<std::string>{"socat", "pty,link=" + device.string() + ",raw,echo=0",
                                     "TCP:127.0.0.1:" + std::to_string(channel->KissPortA())},
            std::vector<std::string>{}, channel->folder() / "socat.log");
        ASSERT_TRUE(Wait([&] { return std::filesystem::exists(device); }, 5s));
    }

    std::filesystem::path device;
    std::unique_ptr<ChildProcess> radio;
};

TEST_F(VanishingDevice, LostOnceReopenedOnItsReturnAndANewSessionWorks) {
    Call();
    radio->Stop();
    const std::string gone = "*** Serial device " + device.string() + " is gone";
    ASSERT_TRUE(WaitConverse(gone, 5s));
    EXPECT_TRUE(WaitConverse(std::string("*** Session with ") + kRemote + " lost", 1s));
    EXPECT_FALSE(s->link(0).SessionActive);
    EXPECT_FALSE(qs->carrier.MSComm1.IsOpen());
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial ON"));
    Wait([] { return false; }, 2s);
    EXPECT_EQ(Occurrences(Converse(), gone), 1u);

    const auto returned = std::chrono::steady_clock::now();
    SwitchRadioOn();
    const std::string back = "*** Serial device " + device.string() + " is back";
    ASSERT_TRUE(WaitConverse(back, 5s));
    const auto reopened = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - returned);
    std::cout << "Serial device back to reopened: " << reopened.count() << " ms\n";
    EXPECT_LT(reopened, 5s);
    EXPECT_TRUE(qs->carrier.MSComm1.IsOpen());

    const std::size_t before = Converse().size();
    Type(std::string("c ") + kRemote);
    ASSERT_TRUE(Wait(
        [&] {
            return Converse().find(std::string("*** Connected to ") + kRemote, before) !=
                   std::string::npos;
        },
        30s));
    Type("after the return");
    EXPECT_TRUE(
        Wait([&] { return remote->ReceivedText().find("after the return\r") != std::string::npos; },
             20s));
}

class EchoingRadio : public TerminalOnAirFixture {};

// Lines of 63 characters and a CR, 32 of them: 2 kB, each line told apart.
std::vector<std::string> Lines(const std::string& who) {
    std::vector<std::string> lines;
    for (int n = 0; n < 32; ++n) {
        std::string line = who + " line " + std::to_string(100 + n) + " ";
        line.resize(63, static_cast<char>('a' + n % 26));
        lines.push_back(line);
    }
    return lines;
}

TEST_F(EchoingRadio, TwoKilobytesEachWayNothingDoubledNothingResent) {
    StartChannel({});
    EchoingKissProxy proxy(channel->KissPortA());
    SaveModemSettings(settings, {.port = proxy.Port()});
    frm->CmdConnectTCP->click();
    ASSERT_TRUE(
        Wait([&] { return frm->TxtStatus->text() == QStringLiteral("TCP connected"); }, 10s));
    Call();

    std::string sent;
    for (const std::string& line : Lines("local")) {
        Type(line);
        sent += line + "\r";
    }
    ASSERT_TRUE(Wait([&] { return remote->ReceivedText().size() >= sent.size(); }, 120s));
    EXPECT_EQ(remote->ReceivedText(), sent);

    const std::vector<std::string> theirs = Lines("remote");
    for (std::size_t i = 0; i < theirs.size(); i += 2)
        remote->SendData(kRemote, kStation, theirs[i] + "\r" + theirs[i + 1] + "\r");
    ASSERT_TRUE(WaitConverse(theirs.back(), 120s));
    Wait([] { return false; }, 2s);
    const std::string converse = Converse();
    const std::string monitor = frm->TxtMonitor->Text();
    for (const std::string& line : theirs) EXPECT_EQ(Occurrences(converse, line), 1u) << line;
    // A line may be parted between two frames, and each frame is a monitor line of its own.
    for (const std::string& line : Lines("local"))
        EXPECT_LE(Occurrences(monitor, line.substr(0, 20)), 1u) << line;

    // A resent I-frame carries the same information again.
    std::map<std::string, int> iFrames;
    int total = 0;
    for (const Bytes& frame : proxy.Sent())
        if (DescribeFrame(frame).find(" I R") != std::string::npos) {
            ++iFrames[InfoText(frame)];
            ++total;
        }
    std::cout << "Echoing radio: " << proxy.Sent().size() << " frames sent and echoed, " << total
              << " I-frames, " << s->links.traffic.EchoesHeard << " echoes counted\n";
    EXPECT_EQ(static_cast<std::size_t>(total), iFrames.size()) << DescribeFrames(proxy.Sent());
    EXPECT_EQ(s->links.traffic.EchoesHeard, static_cast<std::int64_t>(proxy.Sent().size()));
    EXPECT_EQ(s->links.traffic.FramesSent, static_cast<std::int64_t>(proxy.Sent().size()));
}

}  // namespace
