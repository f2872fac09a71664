#include "transport/tcp_link.h"

#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "setup/modem_settings.h"
#include "station/station.h"
#include "transport/carrier_switch.h"
#include "transport/station_callsign.h"

namespace {

void ConnectToModem(Station& s) {
    const ModemSettings modem = ReadModemSettings(s.userSettings());
    s.out().ShowPortText(std::to_string(modem.port));
    s.tcpLink.Host = modem.host;
    s.tcpLink.Port = modem.port;
    s.tcp().ConnectTcp(modem.host, modem.port);
}

// The carrier stays on, as while connecting: frames meanwhile are dropped, and
// the button switches it off.
void ReconnectAfterDrop(Station& s) {
    const TcpLinkState& link = s.tcpLink;
    ForEachChannel(s.channels, [&s, &link] {
        const ConnectionState& c = s.conn();
        const std::string lost = c.SessionActive ? c.RemoteCallsign : std::string();
        if (ChannelEngaged(c)) ResetSession(s);
        s.out().AppendConverseText(TcpDroppedLines(link.Host, link.Port, lost));
        s.out().ShowStatus(std::string(kTcpLostStatus));
    });
    s.tcp().ScheduleTcpRetry();
}

void TakeTcpLinkOff(Station& s) {
    s.window.TcpLinkOn = false;
    if (s.ActiveTransport == Transport::Tcp) s.ActiveTransport = Transport::None;
}

}  // namespace

bool SwitchTcpOn(Station& s, std::string_view callsignText) {
    if (!TakeStationCallsign(s, callsignText, MessageIcon::None)) return false;
    CloseTcpSocket(s);
    s.ActiveTransport = Transport::Tcp;
    s.out().ShowStatus("Opening TCP...");
    s.out().AppendConverseText("*** Opening TCP KISS port...\r\n");
    s.window.TcpLinkOn = true;
    // Last, since an attempt may fail before the call returns.
    ConnectToModem(s);
    return true;
}

bool SwitchTcpOff(Station& s) {
    if (!CarrierMayClose(s)) return false;
    CloseTcpSocket(s);
    s.window.TcpLinkOn = false;
    s.out().AppendConverseText("*** TCP disconnected\r\n");
    s.out().ShowStatus("Ready");
    CarrierClosed(s);
    return true;
}

void CloseTcpSocket(Station& s) {
    s.tcp().CloseTcp();
    s.tcpLink.RetryAttempt = 0;
}

void OnTcpConnected(Station& s) {
    const bool again = s.tcpLink.RetryAttempt > 0;
    s.tcpLink.RetryAttempt = 0;
    s.window.TcpLinkOn = true;
    s.ActiveTransport = Transport::Tcp;
    InitKissBuffer(s);
    s.out().ShowStatus("TCP connected");
    s.out().AppendConverseText(again ? std::string(kTcpReconnectedLine)
                                     : std::string("\r\n*** TCP connected\r\n"));
    AppendPrompt(s);
}

bool OnTcpAttemptFailed(Station& s, TcpFailure failure, std::string_view description) {
    if (s.tcpLink.RetryAttempt > 0) {
        s.tcp().ScheduleTcpRetry();
        return false;
    }
    TakeTcpLinkOff(s);
    s.out().AppendConverseText(TcpFailedLine(s.tcpLink.Host, s.tcpLink.Port, failure, description));
    s.out().ShowStatus("Ready");
    return true;
}

bool OnTcpClosed(Station& s) {
    if (ReadModemSettings(s.userSettings()).reconnect) {
        ReconnectAfterDrop(s);
        return false;
    }
    TakeTcpLinkOff(s);
    ForEachChannel(s.channels, [&s] {
        if (ChannelEngaged(s.conn())) {
            ResetSession(s);
            s.out().AppendConverseText("\r\n*** TCP connection closed\r\n");
            AppendPrompt(s);
        }
        s.out().ShowStatus("Ready");
    });
    return true;
}

void OnTcpRetryDue(Station& s) {
    ++s.tcpLink.RetryAttempt;
    const ModemSettings modem = ReadModemSettings(s.userSettings());
    s.out().ShowStatus(TcpReconnectStatus(modem.host, modem.port, s.tcpLink.RetryAttempt));
    ConnectToModem(s);
}
