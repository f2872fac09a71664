// The radio path between two Dire Wolf instances: each one's transmitted audio
// (written in a burst to its FIFO) is played into the other's UDP audio input
// in real time, scaled down, with silence whenever nothing is transmitted.
// Short fades can be laid over a path: each 10 ms of a transmission lost at
// random, so that a longer frame is the likelier to be lost, as on the air.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

enum class RadioPath { AtoB, BtoA };

class AudioRelay {
  public:
    struct Leg {
        std::filesystem::path txFifo;  // what one instance transmits
        std::uint16_t rxUdpPort;       // where the other one listens
        double fadeChance = 0;         // of each 10 ms of a transmission being lost
        unsigned fadeSeed = 1;         // the same transmissions fade alike in every run
    };
    AudioRelay(int sampleRate, Leg aToB, Leg bToA);
    ~AudioRelay();
    AudioRelay(const AudioRelay&) = delete;
    AudioRelay& operator=(const AudioRelay&) = delete;

    // The next `count` transmissions on the path are lost: the other
    // instance hears silence in their place, as in a deep fade.
    void LoseNextTransmissions(RadioPath path, int count);
    // Losses asked for that have not happened yet.
    int PendingLosses(RadioPath path) const;

  private:
    struct Path;
    void Run();

    int samplesPerTick_;
    std::unique_ptr<Path> paths_[2];
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
