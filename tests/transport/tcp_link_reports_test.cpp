// The operator's view of the modem connection's trouble: why an attempt failed,
// a dropped connection (and the session it took with it), and each attempt of
// reconnecting in the status line.
#include "transport/tcp_link_reports.h"

#include <gtest/gtest.h>

namespace {

// Each failure kind has a fixed phrase, and the description is used only for Other, where an empty
// one gives "unknown error". An IPv6 host is put in brackets before the port.
TEST(TcpLinkReports, FailedAttemptNamesTheEndpointAndTheReason) {
    const struct {
        const char* host;
        TcpFailure failure;
        const char* description;
        const char* line;
    } rows[] = {
        {"127.0.0.1", TcpFailure::Refused, "Connection refused",
         "*** TCP connection to 127.0.0.1:8100 failed: connection refused\r\n"},
        {"224.0.0.1", TcpFailure::Unreachable, "Network unreachable",
         "*** TCP connection to 224.0.0.1:8100 failed: host unreachable\r\n"},
        {"nonexistent.invalid", TcpFailure::NameNotFound, "Host not found",
         "*** TCP connection to nonexistent.invalid:8100 failed: host name not found\r\n"},
        {"10.1.2.3", TcpFailure::NoAnswer, "",
         "*** TCP connection to 10.1.2.3:8100 failed: no answer within 10 s\r\n"},
        {"fd00::7", TcpFailure::Other, "Permission denied",
         "*** TCP connection to [fd00::7]:8100 failed: Permission denied\r\n"},
        {"10.1.2.3", TcpFailure::Other, "",
         "*** TCP connection to 10.1.2.3:8100 failed: unknown error\r\n"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TcpFailedLine(row.host, 8100, row.failure, row.description), row.line);
}

TEST(TcpLinkReports, DropSaysWhereItReconnectsAndWhichSessionIsLost) {
    // An empty callsign means no session line; otherwise that line comes between the closed and
    // reconnecting lines.
    EXPECT_EQ(TcpDroppedLines("192.168.1.20", 8001, ""),
              "\r\n*** TCP connection closed\r\n"
              "*** Reconnecting to 192.168.1.20:8001 every 5 s\r\n");
    EXPECT_EQ(TcpDroppedLines("127.0.0.1", 8100, "Q1AB-1"),
              "\r\n*** TCP connection closed\r\n"
              "*** Session with Q1AB-1 lost: link reset\r\n"
              "*** Reconnecting to 127.0.0.1:8100 every 5 s\r\n");
}

TEST(TcpLinkReports, ReconnectStatusCountsAttempts) {
    // The attempt number is shown as given, and an IPv6 host is again bracketed.
    EXPECT_EQ(TcpReconnectStatus("127.0.0.1", 8100, 1),
              "Reconnecting to 127.0.0.1:8100, attempt 1");
    EXPECT_EQ(TcpReconnectStatus("::1", 8100, 12), "Reconnecting to [::1]:8100, attempt 12");
}
}  // namespace
