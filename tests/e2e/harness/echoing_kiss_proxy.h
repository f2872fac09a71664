// A KISS TCP proxy between one station and Dire Wolf's KISS port that plays a
// radio echoing every transmission: each data frame the station writes goes
// on to Dire Wolf and straight back to the station, byte for byte; what Dire
// Wolf hears goes to the station once. It keeps every frame the station wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "harness/kiss_client.h"
#include "harness/station_port.h"
#include "platform/bytes.h"
#include "support/kiss_stream.h"

class EchoingKissProxy {
  public:
    explicit EchoingKissProxy(std::uint16_t upstreamKissPort);
    ~EchoingKissProxy();
    EchoingKissProxy(const EchoingKissProxy&) = delete;
    EchoingKissProxy& operator=(const EchoingKissProxy&) = delete;

    // Where the station connects.
    std::uint16_t Port() const { return station_.Port(); }
    // The AX.25 frames the station wrote, in order.
    std::vector<Bytes> Sent() const;

  private:
    void FromStation(const Bytes& kissBytes);

    KissDecoder decoder_;
    mutable std::mutex mutex_;
    std::vector<Bytes> sent_;
    StationPort station_;
    std::unique_ptr<KissClient> upstream_;
};
