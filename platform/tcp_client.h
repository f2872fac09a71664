// The TCP connection to the sound modem as the carrier logic drives it. An
// attempt ends in the socket's connected event or a failed-attempt event, and a
// scheduled retry in a retry-due event; the window wires each back to the
// logic. The Qt form is platform/qt/qt_kiss_carrier.h.
#pragma once

#include <cstdint>
#include <string>

class TcpClient {
  public:
    virtual ~TcpClient() = default;
    // Starts one attempt; the host is Windows-1252 text.
    virtual void ConnectTcp(const std::string& host, std::uint16_t port) = 0;
    // Closes without the closed event and gives up an attempt or a retry under way.
    virtual void CloseTcp() = 0;
    // The retry-due event follows after the retry interval, unless closed first.
    virtual void ScheduleTcpRetry() = 0;
};

// No network: attempts go nowhere and no event ever comes.
class NullTcpClient final : public TcpClient {
  public:
    void ConnectTcp(const std::string&, std::uint16_t) override {}
    void CloseTcp() override {}
    void ScheduleTcpRetry() override {}
};
