// A KISS TCP server on 127.0.0.1 for one client, as a sound modem's KISS port
// is: queued bytes go out as fast as the client reads them, and Pump() waits
// on the client (and on one more descriptor, such as a watched program's
// output) for at most a given time, so one thread drives everything.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/bytes.h"

class KissServer {
  public:
    using OnBytes = std::function<void(const Bytes&)>;

    explicit KissServer(std::uint16_t port);
    ~KissServer();
    KissServer(const KissServer&) = delete;
    KissServer& operator=(const KissServer&) = delete;

    // False when no client came within the time.
    bool Accept(std::chrono::milliseconds within);
    bool Connected() const { return client_ >= 0; }
    void Queue(const Bytes& bytes);
    // Bytes queued and not yet taken by the client.
    std::size_t Pending() const { return out_.size() - sent_; }
    // Writes what the client takes and hands over what it sent; onOther runs
    // when `otherFd` is readable.
    void Pump(std::chrono::milliseconds wait, const OnBytes& onBytes, int otherFd = -1,
              const std::function<void()>& onOther = {});

  private:
    void Write();
    void Read(const OnBytes& onBytes);

    int listen_ = -1;
    int client_ = -1;
    Bytes out_;
    std::size_t sent_ = 0;
};
