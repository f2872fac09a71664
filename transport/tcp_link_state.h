// The TCP carrier's own record: whether the operator switched it on, the
// modem's end of the last attempt, which the reports name, how far
// reconnecting after a drop has come, and the network hosts warned of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TcpLinkState {
    bool On = false;  // connecting, connected or reconnecting
    std::string Host;
    std::uint16_t Port = 0;
    int RetryAttempt = 0;  // from 1 while reconnecting to the modem
    // Modem hosts off this machine the operator has been warned of in this run.
    std::vector<std::string> WarnedHosts;
};
