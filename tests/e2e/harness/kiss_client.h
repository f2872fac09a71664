// A plain KISS client on a Dire Wolf KISS TCP port: writes AX.25 frames as
// KISS data frames and records every KISS frame that comes back, for sending
// raw frames and sniffing what an instance hears.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "harness/frame_log.h"
#include "harness/tcp_connection.h"
#include "platform/bytes.h"
#include "support/kiss_stream.h"

class KissClient {
  public:
    using OnDataFrame = std::function<void(const Bytes&)>;

    // Connects and returns once Dire Wolf answers a "TNC:" hardware query, so
    // that what is written next is read at once. onDataFrame, when given, is
    // called with each AX.25 frame received, on the reader thread.
    explicit KissClient(std::uint16_t port,
                        std::chrono::milliseconds readyWithin = std::chrono::seconds(15),
                        OnDataFrame onDataFrame = {});

    void SendData(const Bytes& ax25) { tcp_.Send(KissWrap(0x00, ax25)); }
    // AX.25 frames received in KISS data frames, in order.
    std::vector<Bytes> DataFrames() const;
    bool WaitForDataFrame(const std::function<bool(const Bytes&)>& match,
                          std::chrono::milliseconds timeout) const;

  private:
    OnDataFrame onDataFrame_;
    FrameLog<Bytes> frames_;
    KissDecoder decoder_;
    TcpConnection tcp_;
};
