// The TCP carrier to the sound modem: the CmdConnectTCP toggle and the events of
// the socket wskiss. Arriving bytes are processed at once, unless a pass over
// the KISS buffer is already running, in which case they wait for it or for the
// next service tick.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "link/connection.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "platform/qt/text_codec.h"
#include "station/qt/qt_station.h"
#include "terminal/beacon.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"

void FrmTerminal::CmdConnectTCP_Click() {
    if (m_s.window.TcpLinkOn) {
        if (m_s.conn.SessionActive) {
            DisconnectTerminal(m_s);
            return;
        }
        CloseTcpSocket();
        m_s.window.TcpLinkOn = false;
        m_s.window.ActiveTransport.clear();
        ShowTcpButtons(false);
        m_s.out().AppendConverseText("*** TCP disconnected\r\n");
        m_s.out().ShowStatus("Ready");
        CancelConnectAttempt(m_s);
        return;
    }
    ResetBeaconTimer(m_s);
    TxtConverse->clear();
    TxtConverse->MoveToEnd();
    m_s.conn.MyCallsign = ToCp1252(TxtCallsign->text().trimmed().toUpper());
    if (m_s.conn.MyCallsign.empty()) {
        m_s.dialogs().ShowMessage("Enter your callsign first.", MessageIcon::None);
        return;
    }
    QtKissCarrier& c = m_qs.carrier;
    CloseTcpSocket();
    m_s.window.ActiveTransport = "TCP";
    c.wskiss.connectToHost(c.tcpHost, c.tcpPort);
    m_s.out().ShowStatus("Opening TCP...");
    m_s.out().AppendConverseText("*** Opening TCP KISS port...\r\n");
    Text2->setText(QString::number(c.tcpPort));
    m_s.window.TcpLinkOn = true;
    ShowTcpButtons(true);
}

void FrmTerminal::ShowTcpButtons(bool on) {
    CmdConnectTCP->setText(on ? QStringLiteral("TCP ON") : QStringLiteral("TCP OFF"));
    cmdConnectSerial->setVisible(!on);
}

void FrmTerminal::CloseTcpSocket() {
    QTcpSocket& wskiss = m_qs.carrier.wskiss;
    if (wskiss.state() == QAbstractSocket::UnconnectedState) return;
    const QSignalBlocker quiet(wskiss);
    wskiss.flush();
    wskiss.abort();
}

void FrmTerminal::wskiss_Connect() {
    m_s.window.TcpLinkOn = true;
    m_s.window.ActiveTransport = "TCP";
    InitKissBuffer(m_s);
    m_s.out().ShowStatus("TCP connected");
    m_s.out().AppendConverseText("\r\n*** TCP connected\r\n");
    AppendPrompt(m_s);
}

void FrmTerminal::wskiss_DataArrival() {
    const MonitorPane::Batch batch(*TxtMonitor);
    const QByteArray waiting = m_qs.carrier.wskiss.readAll();
    AppendKissBytes(m_s, Bytes(waiting.begin(), waiting.end()));
    RunKissPass(m_s);
}

void FrmTerminal::wskiss_Close() {
    m_s.window.TcpLinkOn = false;
    if (m_s.window.ActiveTransport == "TCP") m_s.window.ActiveTransport.clear();
    const ConnectionState& c = m_s.conn;
    if (c.SessionActive || c.ConnectPending || c.DisconnectPending) {
        ResetSession(m_s);
        m_s.out().AppendConverseText("\r\n*** TCP connection closed\r\n");
        AppendPrompt(m_s);
    }
    m_s.out().ShowStatus("Ready");
    ShowTcpButtons(false);
}
