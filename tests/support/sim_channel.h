// Two stations back to back over a simulated radio channel, in virtual time:
// every KISS frame one writes reaches the other after a delay unless the seeded
// channel loses it. With a baud rate the delay is the frame's air time, one
// transmission at a time as on a shared frequency. Both stations' service
// ticks run every 100 ms; arriving bytes are processed at once, as the TCP
// carrier does. Either station's place may be taken by a scripted peer that
// stands in for another program, and a third station may share the channel.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/test_station.h"

// A station on the channel that is not one of ours.
class SimPeer {
  public:
    virtual ~SimPeer() = default;
    // An AX.25 frame heard at virtual time now (seconds).
    virtual void Hear(const Bytes& ax25, double now) = 0;
    // Every 100 ms of virtual time.
    virtual void Tick(double now) = 0;
    std::vector<Bytes> written;  // KISS frames for the channel, oldest first
};

struct ChannelOptions {
    double lossRate = 0;         // share of frames lost, each direction
    double delaySeconds = 0.05;  // from the write to the arrival, without a baud rate
    std::uint32_t seed = 1;
    // Bits per second on the air; 0 leaves the fixed delay.
    int baud = 0;
    // Keying up before each transmission, as a TNC's TXDELAY.
    double txDelaySeconds = 0.03;
    // Virtual time per step; arrivals are seen at the step after them.
    double stepSeconds = 0.1;
    // When set, the stations' program folders are folder/a and folder/b.
    std::filesystem::path folder;
};

class SimChannel {
  public:
    explicit SimChannel(const std::string& callA = "N0CALL", const std::string& callB = "Q1AB",
                        ChannelOptions options = {});

    TestStation a;
    TestStation b;

    // A third station's KISS frames, oldest first: both stations hear them,
    // and they take their turn on the air with the stations' own.
    std::vector<Bytes> thirdStation;

    // Sees each frame that reaches one of our stations, before the station does.
    std::function<void(const TestStation& to, const Bytes& ax25)> beforeArrival;
    // Then may take the frame in the station's stead (true): a script that
    // makes one of ours answer as another program would.
    std::function<bool(TestStation& to, const Bytes& ax25)> takeArrival;

    void SetLossRate(double rate) { options_.lossRate = rate; }
    // The next frame `from` writes is lost on the air.
    void LoseNextFrameOf(const TestStation& from);
    // The peer takes the station's place: it hears what is sent to it, and
    // what it writes goes out instead.
    void Replace(const TestStation& station, SimPeer& peer);
    // `from` calls `to` with C <callsign>; true once both ends are connected.
    bool Connect(TestStation& from, TestStation& to, double maxSeconds = 60);
    // `from` calls the callsign, a peer's for one; true once `from` is connected.
    bool Call(TestStation& from, const std::string& callsign, double maxSeconds = 60);
    // A typed line of text for the remote: queued and sent as the converse input does.
    static void Type(TestStation& from, const std::string& text);
    // Runs until `done` holds (true) or maxSeconds of virtual time pass (false).
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    void Run(double seconds);
    // Virtual seconds since the channel was made.
    double Elapsed() const { return now_ - start_; }
    int LostFrames() const { return lostFrames_; }

  private:
    struct InFlight {
        double arrival;
        Bytes bytes;
    };
    struct Direction {
        const std::vector<Bytes>* written;            // the sender's KISS frames
        std::function<void(const Bytes&)> hear = {};  // one KISS frame for the receiver
        std::size_t taken = 0;
        int toLose = 0;
        std::deque<InFlight> queue = {};
    };

    void Step();
    void Transmit(Direction& d);
    void Deliver(Direction& d);
    Direction& From(const TestStation& station) { return &station == &a ? ab_ : ba_; }
    std::function<void(const Bytes&)> HearingStation(TestStation& station);

    ChannelOptions options_;
    std::mt19937 random_;
    double start_;
    double now_;
    double nextTick_;
    double busyUntil_ = 0;  // the end of the transmission on the air
    int lostFrames_ = 0;
    Direction ab_{&a.carrier.written, HearingStation(b)};
    Direction ba_{&b.carrier.written, HearingStation(a)};
    Direction third_{&thirdStation, [this](const Bytes& kiss) {
                         ab_.hear(kiss);
                         ba_.hear(kiss);
                     }};
    SimPeer* peer_ = nullptr;
};
