// One Dire Wolf 1.6 instance as a modem on the test channel: it reads its
// received audio from a UDP port and transmits into a FIFO through a private
// ALSA configuration, with its KISS and AGW ports, optional KISS
// pseudo-terminal, injected bit errors and connected-mode settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/child_process.h"

// Connected-mode settings of an instance; 0 (or -1 for maxv22) keeps Dire
// Wolf's own default.
struct LinkSettings {
    int frack = 0;      // T1 in seconds
    int retry = 0;      // N2
    int paclen = 0;     // N1, largest information field sent
    int maxframe = 0;   // window k, modulo 8 (and 128 unless emaxframe is set)
    int emaxframe = 0;  // window k modulo 128
    int maxv22 = -1;    // SABME attempts before falling back to SABM
};

struct DirewolfConfig {
    std::string name;  // one letter: names the ALSA device, FIFO and log
    int baud = 9600;
    int sampleRate = 48000;
    std::uint16_t udpAudioPort = 0;
    std::uint16_t kissPort = 0;  // 0: no KISS TCP port
    std::uint16_t agwPort = 0;   // 0: no AGW port
    bool kissPty = false;
    double bitErrorRate = 0;
    LinkSettings link;
};

class Direwolf {
  public:
    // Writes the configuration into folder and starts the program. The FIFO
    // exists when this returns; readiness is for the caller to wait for.
    Direwolf(const std::filesystem::path& folder, const DirewolfConfig& config);
    ~Direwolf();

    const DirewolfConfig& config() const { return config_; }
    const std::filesystem::path& txFifo() const { return txFifo_; }
    bool Running() { return process_->Running(); }
    std::string Log() const { return process_->Log(); }
    // The KISS pseudo-terminal's device, once Dire Wolf has announced it.
    std::string PtyDevice() const;
    // Ends the program, as when the modem's machine goes down, and starts it
    // again on the same configuration; readiness is for the caller to wait for.
    void Stop() { process_->Stop(); }
    void Start();

  private:
    void WriteFiles(const std::filesystem::path& folder);

    DirewolfConfig config_;
    std::filesystem::path txFifo_, alsaConfig_, configFile_, log_;
    int runs_ = 0;
    std::unique_ptr<ChildProcess> process_;
};
