// The relay opens the FIFOs before Dire Wolf opens them for writing, so no
// transmission ever waits for a reader.
#include "harness/radio_channel.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "harness/agw_client.h"
#include "harness/free_port.h"
#include "harness/kiss_client.h"

namespace {
constexpr auto kReadyWithin = std::chrono::seconds(20);

DirewolfConfig Instance(const std::string& name, const RadioChannelOptions& o, double ber) {
    DirewolfConfig c;
    c.name = name;
    c.baud = o.baud;
    c.udpAudioPort = FreeUdpPort();
    c.bitErrorRate = ber;
    return c;
}
}  // namespace

RadioChannel::RadioChannel(const RadioChannelOptions& options) {
    DirewolfConfig a = Instance("a", options, options.bitErrorRateA);
    a.kissPort = options.kissPortA ? options.kissPortA : FreeTcpPort();
    a.kissPty = options.kissPtyA;
    if (options.agwPortA) a.agwPort = FreeTcpPort();
    a.link = options.local;
    DirewolfConfig b = Instance("b", options, options.bitErrorRateB);
    b.kissPort = FreeTcpPort();
    b.agwPort = FreeTcpPort();
    b.link = options.remote;

    a_ = std::make_unique<Direwolf>(folder_.path(), a);
    b_ = std::make_unique<Direwolf>(folder_.path(), b);
    relay_ = std::make_unique<AudioRelay>(
        a.sampleRate, AudioRelay::Leg{a_->txFifo(), b.udpAudioPort, options.fadeB, 1},
        AudioRelay::Leg{b_->txFifo(), a.udpAudioPort, options.fadeA, 2});
    try {
        WaitReady(options);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + "\n" + Logs());
    }
}

RadioChannel::~RadioChannel() {
    a_.reset();
    b_.reset();
    relay_.reset();
}

void RadioChannel::WaitReady(const RadioChannelOptions& options) {
    KissClient probeA(KissPortA(), kReadyWithin);
    KissClient probeB(KissPortB(), kReadyWithin);
    AgwClient probeAgw(AgwPortB(), kReadyWithin);
    if (options.agwPortA) AgwClient probeAgwA(AgwPortA(), kReadyWithin);
    if (!options.kissPtyA) return;
    // The pseudo-terminal is announced before the KISS port opens.
    if (PtyA().empty() || !std::filesystem::exists(PtyA()))
        throw std::runtime_error("Dire Wolf A announced no KISS pseudo-terminal");
}

void RadioChannel::StartA() {
    a_->Start();
    try {
        KissClient probe(KissPortA(), kReadyWithin);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + "\n" + Logs());
    }
}

std::string RadioChannel::Logs() const {
    return "--- Dire Wolf A ---\n" + a_->Log() + "--- Dire Wolf B ---\n" + b_->Log();
}
