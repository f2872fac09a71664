#include "transport/tcp_link.h"

#include <algorithm>

#include "link/carrier_traffic.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "setup/modem_settings.h"
#include "station/station.h"
#include "transport/carrier_switch.h"
#include "transport/loopback_host.h"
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
    for (int ch = 0; ch < s.links.Count; ++ch) {
        Link& c = s.link(ch);
        const std::string lost = c.SessionActive ? c.RemoteCallsign : std::string();
        if (ChannelEngaged(c)) ResetSession(s.links, c);
        s.out(ch).AppendConverseText(TcpDroppedLines(link.Host, link.Port, lost));
        s.out(ch).ShowStatus(std::string(kTcpLostStatus));
    }
    s.tcp().ScheduleTcpRetry();
}

void TakeTcpLinkOff(Station& s) {
    s.tcpLink.On = false;
    if (s.links.transport == Transport::Tcp) s.links.transport = Transport::None;
}

// Once a run for each host: reconnecting to it, or switching on again, says
// nothing more.
void WarnOfNetworkModem(Station& s) {
    std::vector<std::string>& warned = s.tcpLink.WarnedHosts;
    const std::string& host = s.tcpLink.Host;
    if (IsLoopbackHost(host) || std::ranges::find(warned, host) != warned.end()) return;
    warned.push_back(host);
    s.out(s.channels.Shown).AppendConverseText(TcpNetworkModemWarning(host, s.tcpLink.Port));
}

}  // namespace

bool SwitchTcpOn(Station& s, std::string_view callsignText) {
    if (!TakeStationCallsign(s, callsignText, MessageIcon::None)) return false;
    CloseTcpSocket(s);
    s.links.transport = Transport::Tcp;
    s.out(s.channels.Shown).ShowStatus("Opening TCP...");
    s.out(s.channels.Shown).AppendConverseText("*** Opening TCP KISS port...\r\n");
    s.tcpLink.On = true;
    // Last, since an attempt may fail before the call returns.
    ConnectToModem(s);
    return true;
}

bool SwitchTcpOff(Station& s) {
    if (!CarrierMayClose(s)) return false;
    CloseTcpSocket(s);
    s.tcpLink.On = false;
    s.out(s.channels.Shown).AppendConverseText("*** TCP disconnected\r\n");
    s.out(s.channels.Shown).ShowStatus("Ready");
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
    s.tcpLink.On = true;
    s.links.transport = Transport::Tcp;
    InitKissBuffer(s.links);
    ResetCarrierTraffic(s.links);
    s.out(s.channels.Shown).ShowStatus("TCP connected");
    s.out(s.channels.Shown)
        .AppendConverseText(again ? std::string(kTcpReconnectedLine)
                                  : std::string("\r\n*** TCP connected\r\n"));
    WarnOfNetworkModem(s);
    AppendPrompt(s.links, s.link(s.channels.Shown));
}

bool OnTcpAttemptFailed(Station& s, TcpFailure failure, std::string_view description) {
    if (s.tcpLink.RetryAttempt > 0) {
        s.tcp().ScheduleTcpRetry();
        return false;
    }
    TakeTcpLinkOff(s);
    s.out(s.channels.Shown)
        .AppendConverseText(TcpFailedLine(s.tcpLink.Host, s.tcpLink.Port, failure, description));
    s.out(s.channels.Shown).ShowStatus("Ready");
    return true;
}

bool OnTcpClosed(Station& s) {
    if (ReadModemSettings(s.userSettings()).reconnect) {
        ReconnectAfterDrop(s);
        return false;
    }
    TakeTcpLinkOff(s);
    for (int ch = 0; ch < s.links.Count; ++ch) {
        if (ChannelEngaged(s.link(ch))) {
            ResetSession(s.links, s.link(ch));
            s.out(ch).AppendConverseText("\r\n*** TCP connection closed\r\n");
            AppendPrompt(s.links, s.link(ch));
        }
        s.out(ch).ShowStatus("Ready");
    }
    return true;
}

void OnTcpRetryDue(Station& s) {
    ++s.tcpLink.RetryAttempt;
    const ModemSettings modem = ReadModemSettings(s.userSettings());
    s.out(s.channels.Shown)
        .ShowStatus(TcpReconnectStatus(modem.host, modem.port, s.tcpLink.RetryAttempt));
    ConnectToModem(s);
}
