// A real radio channel on loopback: Dire Wolf instance A (the terminal's TNC:
// a KISS TCP port, optionally a KISS pseudo-terminal) and instance B (the
// remote station's TNC: an AGW port and a KISS port), joined by the audio
// relay. Every port is free-chosen unless given, so runs can go in parallel;
// everything started is stopped and the folder removed when it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "harness/audio_relay.h"
#include "harness/direwolf.h"
#include "support/temp_folder.h"

struct RadioChannelOptions {
    int baud = 9600;              // 1200 or 9600
    double bitErrorRateA = 0;     // receive bit errors injected at A
    double bitErrorRateB = 0;     // and at B
    double fadeA = 0;             // chance of each 10 ms of a transmission heard at A being lost
    double fadeB = 0;             // and at B
    std::uint16_t kissPortA = 0;  // 0: a free port (the program's 8100 when a test needs it)
    bool kissPtyA = false;        // A also offers a KISS pseudo-terminal
    LinkSettings remote;          // B's connected-mode settings
    bool agwPortA = false;        // A also offers an AGW port, with these settings:
    LinkSettings local;
};

class RadioChannel {
  public:
    // Returns when both instances answer on their ports (and A's
    // pseudo-terminal exists, if asked for); throws with the logs otherwise.
    explicit RadioChannel(const RadioChannelOptions& options = {});
    ~RadioChannel();

    std::uint16_t KissPortA() const { return a_->config().kissPort; }
    std::uint16_t AgwPortA() const { return a_->config().agwPort; }
    std::uint16_t AgwPortB() const { return b_->config().agwPort; }
    std::uint16_t KissPortB() const { return b_->config().kissPort; }
    std::string PtyA() const { return a_->PtyDevice(); }
    AudioRelay& relay() { return *relay_; }
    // Instance A goes down, closing its clients' connections; StartA brings it
    // back on the same ports and returns once its KISS port answers.
    void StopA() { a_->Stop(); }
    void StartA();
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Both instances' logs, for a failure message.
    std::string Logs() const;

  private:
    void WaitReady(const RadioChannelOptions& options);

    TempFolder folder_;
    std::unique_ptr<Direwolf> a_, b_;
    std::unique_ptr<AudioRelay> relay_;
};
