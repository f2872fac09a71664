#include "support/ui/tcp_modem_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "link/kiss_framing.h"
#include "setup/modem_settings.h"
#include "terminal/ui/frm_terminal.h"

TcpModemFixture::TcpModemFixture(const char* callsign) {
    Load();
    frm->TxtCallsign->setText(QString::fromLatin1(callsign));
    modem.listen(QHostAddress::LocalHost);
    SaveModemSettings(settings, {.port = modem.serverPort()});
}

QTcpSocket* TcpModemFixture::Open() {
    frm->CmdConnectTCP->click();
    if (!modem.waitForNewConnection(5000)) return nullptr;
    QTcpSocket* peer = modem.nextPendingConnection();
    const bool connected =
        QTest::qWaitFor([&] { return frm->TxtStatus->text() == QStringLiteral("TCP connected"); });
    return connected ? peer : nullptr;
}

void TcpModemFixture::Send(QTcpSocket& peer, const Bytes& ax25) {
    const Bytes kiss = WrapKissFrame(ax25);
    peer.write(reinterpret_cast<const char*>(kiss.data()), static_cast<qint64>(kiss.size()));
}

void TcpModemFixture::SendBurst(QTcpSocket& peer, int count,
                                const std::function<Bytes(int)>& ax25) {
    QByteArray burst;
    for (int n = 0; n < count; ++n) {
        const Bytes kiss = WrapKissFrame(ax25(n));
        burst.append(reinterpret_cast<const char*>(kiss.data()), static_cast<qsizetype>(kiss.size()));
    }
    peer.write(burst);
}
