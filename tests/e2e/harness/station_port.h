// A TCP port on 127.0.0.1 where one station connects, as to a modem's KISS
// port: what the station writes goes to a callback on a thread of this port's
// own, and the test's peer writes back through Send from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/bytes.h"

class StationPort {
  public:
    using OnBytes = std::function<void(const Bytes&)>;

    explicit StationPort(OnBytes fromStation);
    ~StationPort();
    StationPort(const StationPort&) = delete;
    StationPort& operator=(const StationPort&) = delete;

    std::uint16_t Port() const { return port_; }
    // Dropped while no station is connected.
    void Send(const Bytes& bytes);
    // Reading ends before it returns, so the callback runs no more; Send
    // still works. Owners whose callback uses parts they are taking down
    // stop the port first.
    void Stop();

  private:
    void Serve();
    bool Stopping();

    OnBytes fromStation_;
    int listen_ = -1;
    int client_ = -1;
    std::uint16_t port_ = 0;
    std::mutex mutex_;
    bool stop_ = false;
    std::thread thread_;
};
