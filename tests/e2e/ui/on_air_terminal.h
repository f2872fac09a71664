// The program's main window on the air: FrmTerminal in-process with the
// machine's clock, its TCP carrier on Dire Wolf A's KISS port, and the
// operator's keys as QTest sends them. Tests add the remote station on B.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "harness/radio_channel.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

class OnAirTerminal : public TerminalFixture {
  protected:
    static constexpr const char* kStation = "N0CALL";

    OnAirTerminal() : TerminalFixture(ClockKind::System) {}

    // Loads the window and connects it to the channel's instance A.
    void ConnectTcp() {
        Load();
        frm->TxtCallsign->setText(QString::fromLatin1(kStation));
        qs->carrier.tcpPort = channel->KissPortA();
        frm->CmdConnectTCP->click();
        ASSERT_TRUE(Wait([&] { return frm->TxtStatus->text() == QStringLiteral("TCP connected"); },
                         std::chrono::seconds(10)));
    }

    void TearDown() override {
        if (HasFailure() && channel)
            std::cout << "Converse pane:\n"
                      << Converse() << "\nMonitor pane:\n"
                      << frm->TxtMonitor->Text() << "\n"
                      << channel->Logs();
        frm->close();
    }

    // Spins the window's event loop (its timers and socket) until the condition holds.
    template <class Condition>
    bool Wait(Condition holds, std::chrono::milliseconds timeout) {
        return QTest::qWaitFor(holds, static_cast<int>(timeout.count()));
    }
    bool WaitConverse(const std::string& text, std::chrono::milliseconds timeout) {
        return Wait([&] { return Converse().find(text) != std::string::npos; }, timeout);
    }

    void Type(const std::string& line) {
        QTest::keyClicks(frm->TxtConverse, QString::fromLatin1(line));
        QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    }

    std::string Converse() const { return frm->TxtConverse->Text(); }

    std::unique_ptr<RadioChannel> channel;
};
