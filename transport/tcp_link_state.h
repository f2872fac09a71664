// The TCP carrier's own record: whether the operator switched it on, the
// modem's end of the last attempt, which the reports name, and how far
// reconnecting after a drop has come.
#pragma once

#include <cstdint>
#include <string>

struct TcpLinkState {
    bool On = false;  // connecting, connected or reconnecting
    std::string Host;
    std::uint16_t Port = 0;
    int RetryAttempt = 0;  // from 1 while reconnecting to the modem
};
