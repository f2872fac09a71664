// The main window on a serial KISS TNC: Dire Wolf A's KISS pseudo-terminal is
// what COM7 stands for, the terminal opens it as its serial carrier and runs a
// connection with the remote station: connect, text both ways, disconnect. It
// prints how long each received frame waits after its last byte is read before
// its text shows; the tick takes a complete frame at once, within 100 ms.
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

#include "link/kiss_framing.h"
#include "station/station.h"
#include "terminal/ui/converse_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

class SerialOnAir : public TerminalOnAirFixture {
  protected:
    void SetUp() override {
        RadioChannelOptions options;
        options.kissPtyA = true;
        StartChannel(options);
        // Runs after the window's own receive handler has taken the bytes in.
        QObject::connect(&qs->carrier.MSComm1.port(), &QSerialPort::readyRead, [this] {
            const KissBuffer& k = s->links.kiss;
            if (k.KissRxCount > 1 && k.KissRxBuffer[k.KissRxCount - 1] == FEND)
                frameEnd = SteadyClock::now();
        });
        OpenSerialCarrier(channel->PtyA());
    }

    // Waits for text that a received frame brings and notes how long after
    // the read that ended the frame it showed.
    bool WaitFromFrame(const std::string& text, std::chrono::milliseconds timeout) {
        std::optional<Milliseconds> waited;
        const auto stamp = QObject::connect(frm->TxtConverse, &ConversePane::textChanged, [&] {
            if (!waited && Converse().find(text) != std::string::npos)
                waited = SteadyClock::now() - frameEnd;
        });
        const bool shown = WaitConverse(text, timeout);
        QObject::disconnect(stamp);
        if (waited) frameToPane.push_back(*waited);
        return shown;
    }

    void PrintFrameToPane() {
        if (frameToPane.empty()) return;
        std::sort(frameToPane.begin(), frameToPane.end());
        std::cout << "Serial frames, last byte read to converse pane over " << frameToPane.size()
                  << " frames: median " << frameToPane[frameToPane.size() / 2].count()
                  << " ms, min " << frameToPane.front().count() << " ms, max "
                  << frameToPane.back().count() << " ms\n";
    }

    SteadyClock::time_point frameEnd;
    std::vector<Milliseconds> frameToPane;
};

TEST_F(SerialOnAir, ConnectConverseAndDisconnectOverTheSerialTnc) {
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial ON"));
    EXPECT_EQ(frm->Text2->text(), QStringLiteral("COM7 @ 9600"));
    EXPECT_NE(Converse().find("*** Serial COM7 @ 9600 open"), std::string::npos);

    Type(std::string("c ") + kRemote);
    ASSERT_TRUE(WaitFromFrame(std::string("*** Connected to ") + kRemote + "\r\n", 30s));
    ASSERT_TRUE(remote->WaitConnectNotices(1, 10s));

    Type("hello over the serial line");
    ASSERT_TRUE(
        Wait([&] { return remote->ReceivedText() == "hello over the serial line\r"; }, 20s));
    for (int n = 1; n <= 5; ++n) {
        const std::string line = "remote line " + std::to_string(n);
        remote->SendData(kRemote, kStation, line + "\r");
        ASSERT_TRUE(WaitFromFrame(line + "\r\n", 20s)) << line;
    }

    frm->Command3->click();
    EXPECT_TRUE(WaitFromFrame(std::string("*** Disconnected from ") + kRemote + "\r\n", 30s));
    EXPECT_TRUE(remote->WaitDisconnectNotices(1, 10s));
    EXPECT_FALSE(s->link(0).SessionActive);
    PrintFrameToPane();

    frm->cmdConnectSerial->click();
    EXPECT_FALSE(qs->carrier.MSComm1.IsOpen());
    EXPECT_EQ(frm->cmdConnectSerial->text(), QStringLiteral("Serial OFF"));
}

}  // namespace
