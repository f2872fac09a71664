// Which modem hosts are this machine: only those are spared the warning that
// anyone on the network can send frames as the radio.
#include "transport/loopback_host.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopbackHost, OnlyHostsSurelyThisMachine) {
    const struct {
        const char* host;
        bool loopback;
    } rows[] = {
        {"127.0.0.1", true},
        {" 127.0.0.1 ", true},
        {"127.1.2.3", true},
        {"localhost", true},
        {"LocalHost.", true},
        {"::1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"::0001", true},
        {"::ffff:127.0.0.1", true},
        {"192.168.1.20", false},
        {"10.127.0.1", false},
        {"0.0.0.0", false},
        {"127.0.0.1.example.net", false},
        {"localhost.example.net", false},
        {"evil.localhost", false},
        {"modem.local", false},
        {"::", false},
        {"::10", false},
        {"fe80::1", false},
        {"::ffff:192.168.1.20", false},
        {"", false},
    };
    for (const auto& row : rows) EXPECT_EQ(IsLoopbackHost(row.host), row.loopback) << row.host;
}

}  // namespace
