// The program's main window in-process on a real radio channel: Dire Wolf A is
// the terminal's TNC, a remote station is scripted over Dire Wolf B's AGW port,
// and the operator's keys and clicks come from QTest. The window's event loop
// turns only while a test waits, so every wait runs it.
#pragma once

#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "harness/agw_client.h"
#include "harness/radio_channel.h"
#include "setup/modem_settings.h"
#include "support/ui/terminal_fixture.h"

class TerminalOnAirFixture : public TerminalFixture {
  protected:
    static constexpr const char* kStation = "N0CALL";
    static constexpr const char* kRemote = "Q1AB";

    TerminalOnAirFixture() : TerminalFixture(ClockKind::System) {}

    // Starts the channel, registers the remote's call and loads the window
    // with the station's call typed in; the carrier is the test's to open.
    void StartChannel(const RadioChannelOptions& options);
    // Opens the TCP carrier on A's KISS port, reached at the settings' host and
    // with their reconnect switch; returns once it is connected.
    void OpenTcpCarrier(ModemSettings modem = {});
    // Opens the serial carrier on COM7 at 9600 baud, no handshake, KISS mode,
    // with COM7 standing for the device given.
    void OpenSerialCarrier(const std::string& device);
    // Shows both panes and the Dire Wolf logs when the test failed.
    void TearDown() override;

    // Runs an event loop, as the program's own does, until the condition holds:
    // the port's and the socket's events are handled as they arrive, not after
    // a sleep, so a time measured from them is the program's.
    bool Wait(const std::function<bool()>& holds, std::chrono::milliseconds timeout);
    bool WaitConverse(const std::string& text, std::chrono::milliseconds timeout);
    void Type(const std::string& line);
    std::string Converse() const;
    // The operator calls the remote; returns once both ends are connected.
    void Call();

    std::unique_ptr<RadioChannel> channel;
    std::unique_ptr<AgwClient> remote;
};
