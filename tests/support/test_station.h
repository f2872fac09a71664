// A station wired to recording fakes, ready for link tests: TCP carrier up,
// callsign N0CALL, a fake clock at 12:00. Frames go in as KISS bytes through
// the receive path and come out as the AX.25 frames the station wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "station/station.h"
#include "support/fakes.h"

struct TestStation {
    explicit TestStation(const std::string& myCallsign = "N0CALL",
                         std::filesystem::path programFolder = {});

    RecordingOutput out;
    FakeClock clock;
    FakeCarrier carrier;
    FakeProgressView progress;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    RecordingAttention attention;
    FakeFileChooser files;
    FakeDiskSpace disk;
    Station s;

    // The frame arrives over the carrier and is processed at once.
    void Receive(const Bytes& ax25);
    // AX.25 frames written since the last call, in hex.
    std::vector<std::string> Sent();
    // Steps the clock by `seconds` in 100 ms ticks of the window's timer (the
    // service tick, then the beacon); frames written meanwhile are also logged
    // with the time of day they were written at.
    void RunFor(double seconds);
    struct TimedFrame {
        double at;
        std::string hex;
    };
    std::vector<TimedFrame> log;
    // Sets the time of day (seconds since midnight, may run past 86400).
    void SetTime(double timeOfDay);
    double Time() const { return time_; }
    // An established connection to `remote` as if our SABM had been answered.
    void Connect(const std::string& remote = "Q1AB");

  private:
    std::size_t seen_ = 0;
    std::size_t logged_ = 0;
    double time_ = 12 * 3600;  // kept in double so 100 ms steps do not drift
};
