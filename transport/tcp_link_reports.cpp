// Every text ends in CR LF, as the converse pane's messages do.
#include "transport/tcp_link_reports.h"

namespace {
std::string Reason(TcpFailure failure, std::string_view description) {
    switch (failure) {
        case TcpFailure::Refused:
            return "connection refused";
        case TcpFailure::Unreachable:
            return "host unreachable";
        case TcpFailure::NameNotFound:
            return "host name not found";
        case TcpFailure::NoAnswer:
            return "no answer within " + std::to_string(kTcpConnectTimeout.count()) + " s";
        case TcpFailure::Other:
            break;
    }
    return description.empty() ? "unknown error" : std::string(description);
}
}  // namespace

std::string TcpEndpointText(std::string_view host, std::uint16_t port) {
    const bool ipv6 = host.find(':') != std::string_view::npos;
    std::string text = ipv6 ? "[" + std::string(host) + "]" : std::string(host);
    return text + ":" + std::to_string(port);
}

std::string TcpFailedLine(std::string_view host, std::uint16_t port, TcpFailure failure,
                          std::string_view description) {
    return "*** TCP connection to " + TcpEndpointText(host, port) +
           " failed: " + Reason(failure, description) + "\r\n";
}

std::string TcpDroppedLines(std::string_view host, std::uint16_t port,
                            std::string_view lostSessionRemote) {
    std::string lines = "\r\n*** TCP connection closed\r\n";
    if (!lostSessionRemote.empty())
        lines += "*** Session with " + std::string(lostSessionRemote) + " lost: link reset\r\n";
    return lines + "*** Reconnecting to " + TcpEndpointText(host, port) + " every " +
           std::to_string(kTcpRetryInterval.count()) + " s\r\n";
}

std::string TcpNetworkModemWarning(std::string_view host, std::uint16_t port) {
    return "*** The modem at " + TcpEndpointText(host, port) +
           " is not on this machine: anyone on that network can send frames as the radio\r\n";
}

std::string TcpReconnectStatus(std::string_view host, std::uint16_t port, int attempt) {
    return "Reconnecting to " + TcpEndpointText(host, port) + ", attempt " +
           std::to_string(attempt);
}
