// The TCP carrier to the sound modem: the CmdConnectTCP toggle and the events of
// the socket wskiss. Arriving bytes are processed at once, in slices the KISS
// buffer holds however much a read brings, unless a pass over the buffer is
// already running, in which case they wait for it or for the next service tick. The modem's host
// and port are read at each attempt; a failed attempt is reported and switches the carrier off, and
// with reconnect on a dropped connection is tried again until it is back or switched off.
#include <QLineEdit>
#include <QPushButton>

#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "platform/qt/text_codec.h"
#include "setup/modem_settings.h"
#include "station/qt/qt_station.h"
#include "terminal/beacon.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
#include "transport/station_callsign.h"

void FrmTerminal::ConnectTcpHandlers() {
    QtKissCarrier& c = m_qs.carrier;
    connect(&c.wskiss, &QTcpSocket::connected, this, &FrmTerminal::wskiss_Connect);
    connect(&c.wskiss, &QTcpSocket::readyRead, this, &FrmTerminal::wskiss_DataArrival);
    connect(&c.wskiss, &QTcpSocket::disconnected, this, &FrmTerminal::wskiss_Close);
    connect(&c, &QtKissCarrier::TcpAttemptFailed, this, &FrmTerminal::wskiss_AttemptFailed);
    connect(&c, &QtKissCarrier::TcpRetryDue, this, &FrmTerminal::TcpRetry_Due);
}

void FrmTerminal::CmdConnectTCP_Click() {
    if (m_s.window.TcpLinkOn) {
        if (m_s.conn().SessionActive) {
            DisconnectTerminal(m_s);
            return;
        }
        if (CarrierHeldByAnotherChannel(m_s)) return;
        CloseTcpSocket();
        m_s.window.TcpLinkOn = false;
        m_s.window.ActiveTransport.clear();
        ShowTcpButtons(false);
        m_s.out().AppendConverseText("*** TCP disconnected\r\n");
        m_s.out().ShowStatus("Ready");
        ForEachChannel(m_s.channels, [this] { CancelConnectAttempt(m_s); });
        return;
    }
    ResetBeaconTimer(m_s);
    TxtConverse->clear();
    TxtConverse->MoveToEnd();
    if (!TakeStationCallsign(m_s, ToCp1252(TxtCallsign->text()), MessageIcon::None)) return;
    CloseTcpSocket();
    m_s.window.ActiveTransport = "TCP";
    m_s.out().ShowStatus("Opening TCP...");
    m_s.out().AppendConverseText("*** Opening TCP KISS port...\r\n");
    m_s.window.TcpLinkOn = true;
    ShowTcpButtons(true);
    // Last, since an attempt may fail before the call returns.
    ConnectToModem();
}

void FrmTerminal::ConnectToModem() {
    const ModemSettings modem = ReadModemSettings(m_s.userSettings());
    Text2->setText(QString::number(modem.port));
    m_qs.carrier.ConnectTcp(FromCp1252(modem.host), modem.port);
}

void FrmTerminal::ShowTcpButtons(bool on) {
    CmdConnectTCP->setText(on ? QStringLiteral("TCP ON") : QStringLiteral("TCP OFF"));
    cmdConnectSerial->setVisible(!on);
}

void FrmTerminal::CloseTcpSocket() {
    m_qs.carrier.CloseTcp();
    m_tcpRetryAttempt = 0;
}

void FrmTerminal::wskiss_Connect() {
    const bool again = m_tcpRetryAttempt > 0;
    m_tcpRetryAttempt = 0;
    m_s.window.TcpLinkOn = true;
    m_s.window.ActiveTransport = "TCP";
    InitKissBuffer(m_s);
    m_s.out().ShowStatus("TCP connected");
    m_s.out().AppendConverseText(again ? std::string(kTcpReconnectedLine)
                                       : std::string("\r\n*** TCP connected\r\n"));
    AppendPrompt(m_s);
}

void FrmTerminal::wskiss_AttemptFailed(TcpFailure failure, const QString& description) {
    if (m_tcpRetryAttempt > 0) {
        m_qs.carrier.ScheduleTcpRetry();
        return;
    }
    const QtKissCarrier& c = m_qs.carrier;
    m_s.window.TcpLinkOn = false;
    if (m_s.window.ActiveTransport == "TCP") m_s.window.ActiveTransport.clear();
    m_s.out().AppendConverseText(
        TcpFailedLine(ToCp1252(c.TcpHost()), c.TcpPort(), failure, ToCp1252(description)));
    m_s.out().ShowStatus("Ready");
    ShowTcpButtons(false);
}

void FrmTerminal::wskiss_DataArrival() {
    const MonitorPane::Batch batch(*TxtMonitor);
    const QByteArray waiting = m_qs.carrier.wskiss.readAll();
    ReceiveKissBytes(m_s, Bytes(waiting.begin(), waiting.end()));
}

void FrmTerminal::wskiss_Close() {
    if (ReadModemSettings(m_s.userSettings()).reconnect) {
        ReconnectAfterDrop();
        return;
    }
    m_s.window.TcpLinkOn = false;
    if (m_s.window.ActiveTransport == "TCP") m_s.window.ActiveTransport.clear();
    ForEachChannel(m_s.channels, [this] {
        const ConnectionState& c = m_s.conn();
        if (ChannelEngaged(c)) {
            ResetSession(m_s);
            m_s.out().AppendConverseText("\r\n*** TCP connection closed\r\n");
            AppendPrompt(m_s);
        }
        m_s.out().ShowStatus("Ready");
    });
    ShowTcpButtons(false);
}

// The carrier stays on, as while connecting: frames meanwhile are dropped, and
// the button switches it off.
void FrmTerminal::ReconnectAfterDrop() {
    const QtKissCarrier& carrier = m_qs.carrier;
    ForEachChannel(m_s.channels, [this, &carrier] {
        const ConnectionState& c = m_s.conn();
        const std::string lost = c.SessionActive ? c.RemoteCallsign : std::string();
        if (ChannelEngaged(c)) ResetSession(m_s);
        m_s.out().AppendConverseText(
            TcpDroppedLines(ToCp1252(carrier.TcpHost()), carrier.TcpPort(), lost));
        m_s.out().ShowStatus(std::string(kTcpLostStatus));
    });
    m_qs.carrier.ScheduleTcpRetry();
}

void FrmTerminal::TcpRetry_Due() {
    ++m_tcpRetryAttempt;
    const ModemSettings modem = ReadModemSettings(m_s.userSettings());
    m_s.out().ShowStatus(TcpReconnectStatus(modem.host, modem.port, m_tcpRetryAttempt));
    ConnectToModem();
}
