/*
 * Sets up and drives the on-air fixture. StartChannel comes first: it creates the channel, the
 * remote AGW client on B and the loaded window, which every other helper uses. Each carrier opener
 * writes its settings, clicks the window's button and asserts that the carrier came up. Wait runs
 * a local event loop so the window's timers, socket and port keep working while a test waits;
 * WaitConverse and Call are built on it.
 */
#include "terminal_on_air_fixture.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <iostream>

#include "setup/com_port_devices.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

using namespace std::chrono_literals;

void TerminalOnAirFixture::StartChannel(const RadioChannelOptions& options) {
    channel = std::make_unique<RadioChannel>(options);
    remote = std::make_unique<AgwClient>(channel->AgwPortB());
    remote->Register(kRemote);
    Load();
    frm->TxtCallsign->setText(QString::fromLatin1(kStation));
}

void TerminalOnAirFixture::OpenTcpCarrier(ModemSettings modem) {
    // The port always comes from the channel, so only the host and reconnect switch are the
    // caller's to set.
    modem.port = channel->KissPortA();
    SaveModemSettings(settings, modem);
    frm->CmdConnectTCP->click();
    ASSERT_TRUE(
        Wait([&] { return frm->TxtStatus->text() == QStringLiteral("TCP connected"); }, 10s));
}

void TerminalOnAirFixture::OpenSerialCarrier(const std::string& device) {
    // These settings are written before the click that opens the port; COM7 is then mapped to the
    // given device.
    WriteInProgramFolder("PortNumber.txt", "COM7\r\n");
    WriteInProgramFolder("BaudNumber.txt", "9600\r\n");
    WriteInProgramFolder("HandshakeNumber.txt", "NONE\r\n");
    WriteInProgramFolder("SerialMode.txt", "KISS\r\n");
    SaveComPortDevice(settings, 7, device);
    frm->cmdConnectSerial->click();
    ASSERT_TRUE(qs->carrier.MSComm1.IsOpen())
        << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text);
}

void TerminalOnAirFixture::TearDown() {
    if (HasFailure() && channel)
        std::cout << "Converse pane:\n"
                  << Converse() << "\nMonitor pane:\n"
                  << frm->TxtMonitor->Text() << "\n"
                  << channel->Logs();
    frm->close();
}

bool TerminalOnAirFixture::Wait(const std::function<bool()>& holds,
                                std::chrono::milliseconds timeout) {
    // If the condition already holds, it returns without running the loop.
    if (holds()) return true;
    const QDeadlineTimer deadline(timeout);
    QEventLoop loop;
    // The condition may look at another thread's state, which sends no event.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        // Polls every 10 ms and stops on success or deadline. The last holds() gives the answer,
        // so a condition met just at timeout still counts.
        if (holds() || deadline.hasExpired()) loop.quit();
    });
    look.start(10ms);
    loop.exec();
    return holds();
}

bool TerminalOnAirFixture::WaitConverse(const std::string& text,
                                        std::chrono::milliseconds timeout) {
    return Wait([&] { return Converse().find(text) != std::string::npos; }, timeout);
}

void TerminalOnAirFixture::Type(const std::string& line) {
    QTest::keyClicks(frm->TxtConverse, QString::fromLatin1(line));
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
}

std::string TerminalOnAirFixture::Converse() const { return frm->TxtConverse->Text(); }

void TerminalOnAirFixture::Call() {
    Type(std::string("c ") + kRemote);
    ASSERT_TRUE(WaitConverse(std::string("*** Connected to ") + kRemote, 30s));
    // The check is equal to 1, so Call must make the test's first connection.
    ASSERT_TRUE(Wait([&] { return remote->ConnectNotices() == 1; }, 10s));
}
