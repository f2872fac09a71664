// The TCP carrier's logic on a fake socket: the count of reconnecting attempts
// and the line when the modem is back, which attempt a failure belongs to, and
// the warning about a modem reached over a network.
#include "transport/tcp_link.h"

#include <gtest/gtest.h>

#include "setup/modem_settings.h"
#include "station/station.h"
#include "support/fakes.h"

namespace {

class TcpLinkTest : public testing::Test {
  protected:
    void SetUp() override {
        SaveModemSettings(settings, {.host = "modem.local", .port = 8001, .reconnect = true});
    }
    // Switched on, connected, then dropped by the far end.
    void Drop() {
        ASSERT_TRUE(SwitchTcpOn(s, "q1ab"));
        OnTcpConnected(s);
        EXPECT_FALSE(OnTcpClosed(s));
        out.Clear();
        tcp.calls.clear();
    }

    RecordingOutput out;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    FakeTcpClient tcp;
    Station s{
        Platform{.output = &out, .dialogs = &dialogs, .userSettings = &settings, .tcp = &tcp}};
};

TEST_F(TcpLinkTest, ReconnectingCountsItsAttemptsUntilTheModemIsBackAndAfreshAfterTheNextDrop) {
    Drop();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        OnTcpRetryDue(s);
        EXPECT_EQ(out.LastStatus(),
                  "Reconnecting to modem.local:8001, attempt " + std::to_string(attempt));
        if (attempt < 3) {
            EXPECT_FALSE(OnTcpAttemptFailed(s, TcpFailure::Refused, ""));
        }
    }
    const std::string attempt = "connect modem.local:8001";
    EXPECT_EQ(tcp.calls, (std::vector<std::string>{attempt, "retry", attempt, "retry", attempt}));
    EXPECT_EQ(out.All("converse"), "");
    EXPECT_TRUE(s.tcpLink.On);
    EXPECT_EQ(s.links.transport, Transport::Tcp);

    OnTcpConnected(s);
    EXPECT_EQ(out.All("converse"), "\r\n*** TCP reconnected\r\n\r\ncmd:");
    EXPECT_EQ(out.LastStatus(), "TCP connected");

    EXPECT_FALSE(OnTcpClosed(s));
    OnTcpRetryDue(s);
    EXPECT_EQ(out.LastStatus(), "Reconnecting to modem.local:8001, attempt 1");
}

// Switching off while reconnecting ends the count: the next attempt's failure
// is the operator's to see, naming the end it tried, not the settings since.
TEST_F(TcpLinkTest, AfterSwitchingOffWhileReconnectingAFailedAttemptIsReportedNotRetried) {
    Drop();
    OnTcpRetryDue(s);
    ASSERT_TRUE(SwitchTcpOff(s));
    ASSERT_TRUE(SwitchTcpOn(s, "q1ab"));
    SaveModemSettings(settings, {.host = "elsewhere", .port = 9000});
    out.Clear();
    tcp.calls.clear();

    EXPECT_TRUE(OnTcpAttemptFailed(s, TcpFailure::Refused, ""));
    EXPECT_EQ(out.All("converse"),
              "*** TCP connection to modem.local:8001 failed: connection refused\r\n");
    EXPECT_EQ(out.LastStatus(), "Ready");
    EXPECT_TRUE(tcp.calls.empty());
    EXPECT_FALSE(s.tcpLink.On);
    EXPECT_EQ(s.links.transport, Transport::None);
}

// Once a run for each network host: neither a reconnect nor switching on
// again repeats it; a modem on this machine never has it.
TEST_F(TcpLinkTest, AModemOnTheNetworkIsWarnedOfOnceARunForEachHost) {
    const std::string warning =
        "*** The modem at modem.local:8001 is not on this machine: anyone on that network can "
        "send frames as the radio\r\n";
    const auto connect = [&](const std::string& host) {
        SaveModemSettings(settings, {.host = host, .port = 8001, .reconnect = true});
        out.Clear();
        ASSERT_TRUE(SwitchTcpOn(s, "q1ab"));
        OnTcpConnected(s);
    };
    connect("modem.local");
    EXPECT_EQ(out.All("converse"),
              "*** Opening TCP KISS port...\r\n\r\n*** TCP connected\r\n" + warning + "\r\ncmd:");

    out.Clear();
    EXPECT_FALSE(OnTcpClosed(s));
    OnTcpRetryDue(s);
    OnTcpConnected(s);
    EXPECT_EQ(out.All("converse").find("anyone on that network"), std::string::npos);
    ASSERT_TRUE(SwitchTcpOff(s));
    connect("modem.local");
    EXPECT_EQ(out.All("converse").find("anyone on that network"), std::string::npos);

    ASSERT_TRUE(SwitchTcpOff(s));
    connect("127.0.0.1");
    EXPECT_EQ(out.All("converse").find("anyone on that network"), std::string::npos);
    ASSERT_TRUE(SwitchTcpOff(s));
    connect("192.168.1.20");
    EXPECT_NE(out.All("converse").find("*** The modem at 192.168.1.20:8001 is not on this machine"),
              std::string::npos);
}

}  // namespace
