// The TCP carrier's wiring: the CmdConnectTCP toggle and the events of the
// socket wskiss go to the carrier's logic, and the buttons show what comes
// back. Arriving bytes are processed at once, in slices the KISS buffer holds
// however much a read brings, unless a pass over the buffer is already running,
// in which case they wait for it or for the next service tick.
#include <QLineEdit>
#include <QPushButton>

#include "link/service_tick.h"
#include "platform/qt/text_codec.h"
#include "station/qt/qt_station.h"
#include "terminal/beacon.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
#include "transport/tcp_link.h"

void FrmTerminal::ConnectTcpHandlers() {
    QtKissCarrier& c = m_qs.carrier;
    connect(&c.wskiss, &QTcpSocket::connected, this, &FrmTerminal::wskiss_Connect);
    connect(&c.wskiss, &QTcpSocket::readyRead, this, &FrmTerminal::wskiss_DataArrival);
    connect(&c.wskiss, &QTcpSocket::disconnected, this, &FrmTerminal::wskiss_Close);
    connect(&c, &QtKissCarrier::TcpAttemptFailed, this, &FrmTerminal::wskiss_AttemptFailed);
    connect(&c, &QtKissCarrier::TcpRetryDue, this, &FrmTerminal::TcpRetry_Due);
}

void FrmTerminal::CmdConnectTCP_Click() {
    if (m_s.tcpLink.On) {
        if (SwitchTcpOff(m_s)) ShowTcpButtons(false);
        return;
    }
    ResetBeaconTimer(m_s);
    TxtConverse->clear();
    TxtConverse->MoveToEnd();
    if (SwitchTcpOn(m_s, ToCp1252(TxtCallsign->text()))) ShowTcpButtons(m_s.tcpLink.On);
}

void FrmTerminal::ShowTcpButtons(bool on) {
    CmdConnectTCP->setText(on ? QStringLiteral("TCP ON") : QStringLiteral("TCP OFF"));
    cmdConnectSerial->setVisible(!on);
}

void FrmTerminal::wskiss_Connect() { OnTcpConnected(m_s); }

void FrmTerminal::wskiss_AttemptFailed(TcpFailure failure, const QString& description) {
    if (OnTcpAttemptFailed(m_s, failure, ToCp1252(description))) ShowTcpButtons(false);
}

void FrmTerminal::wskiss_DataArrival() {
    const MonitorPane::Batch batch(*TxtMonitor);
    const QByteArray waiting = m_qs.carrier.wskiss.readAll();
    ReceiveKissBytes(m_s.links, Bytes(waiting.begin(), waiting.end()));
}

void FrmTerminal::wskiss_Close() {
    if (OnTcpClosed(m_s)) ShowTcpButtons(false);
}

void FrmTerminal::TcpRetry_Due() { OnTcpRetryDue(m_s); }
