// A digipeater on the test channel, scripted on Dire Wolf B's KISS port under
// an alias, with a KISS TCP port of its own on 127.0.0.1 for one station
// behind it (a HeadlessStation). Dire Wolf hands no frame a KISS client writes
// to its other clients, so the station behind hears the channel through this
// class: every frame B hears, and every copy this digipeater repeats. What the
// station behind sends goes on the air as written and, where the alias is its
// next digipeater, once more repeated a moment later, as a digipeater hearing
// it would send it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "harness/kiss_client.h"
#include "harness/station_port.h"
#include "platform/bytes.h"
#include "support/kiss_stream.h"

class ScriptedDigipeater {
  public:
    // repeatAfter: how long after the station's own frame the repeated copy
    // is written; Dire Wolf sends a frame with an H bit set ahead of others
    // queued with it, so the original must be on the air by then.
    ScriptedDigipeater(std::uint16_t kissPortB, std::string alias,
                       std::chrono::milliseconds repeatAfter);
    ~ScriptedDigipeater();
    ScriptedDigipeater(const ScriptedDigipeater&) = delete;
    ScriptedDigipeater& operator=(const ScriptedDigipeater&) = delete;

    // Where the station behind connects.
    std::uint16_t Port() const { return behind_.Port(); }
    int RepeatedCount() const;

  private:
    void Heard(const Bytes& ax25);
    void FromBehind(const Bytes& kissBytes);
    void ToBehind(const Bytes& ax25);
    // The frame with the alias's H bit set, when the alias is its next digipeater.
    bool Repeat(Bytes& ax25);
    void SendLater();

    std::string alias_;
    std::chrono::milliseconds repeatAfter_;
    KissDecoder behindDecoder_;
    mutable std::mutex mutex_;
    std::condition_variable due_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, Bytes>> later_;
    int repeated_ = 0;
    bool stop_ = false;
    StationPort behind_;
    std::unique_ptr<KissClient> b_;
    std::thread scheduler_;
};
