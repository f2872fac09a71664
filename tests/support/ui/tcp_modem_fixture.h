// A loaded main window whose TCP carrier goes to a local server standing in
// for the sound modem, so frames reach the window the way they do on the air.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string>

#include "platform/bytes.h"
#include "support/ui/terminal_fixture.h"

class TcpModemFixture : public TerminalFixture {
  protected:
    explicit TcpModemFixture(const char* callsign = " q1ab ");

    // Switches the carrier on and waits for the modem's side of the connection.
    QTcpSocket* Open();
    // The AX.25 frame in KISS from the modem's side.
    static void Send(QTcpSocket& peer, const Bytes& ax25);
    // Frames numbered 0 to count - 1, in KISS, written to the modem's side at once.
    static void SendBurst(QTcpSocket& peer, int count, const std::function<Bytes(int)>& ax25);

    QTcpServer modem;
};
