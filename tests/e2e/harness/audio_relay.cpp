// Dire Wolf updates its carrier detect only as samples arrive, so a stream of
// 10 ms datagrams flows all the time, silence included. Its UDP reader takes
// at most 2000 bytes per datagram. It transmits at full scale and decodes best
// near a receive level of 50, hence the quarter scale.
#include "harness/audio_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

namespace {
constexpr auto kTick = std::chrono::milliseconds(10);
// After a stall longer than this the relay resumes from now instead of
// flooding the receiver's socket with the backlog of silence.
constexpr int kMaxCatchUpTicks = 50;
// A transmission ends when nothing more has come for this many ticks: Dire
// Wolf writes each one in a burst, far faster than it is played.
constexpr int kQuietTicksAfterTransmission = 3;
}  // namespace

struct AudioRelay::Path {
    int fifo = -1;
    int udp = -1;
    sockaddr_in to{};
    std::deque<std::uint8_t> pending;
    std::atomic<int> toLose{0};
    bool transmitting = false, losing = false;
    int quietTicks = 0;
    std::bernoulli_distribution fade;
    std::mt19937 random;

    explicit Path(const Leg& leg) : fade(leg.fadeChance), random(leg.fadeSeed) {
        // Opened for writing too: the FIFO then never reports end of file
        // and opening never waits for Dire Wolf.
        fifo = open(leg.txFifo.c_str(), O_RDWR | O_NONBLOCK);
        udp = socket(AF_INET, SOCK_DGRAM, 0);
        if (fifo < 0 || udp < 0)
            throw std::runtime_error("relay cannot open " + leg.txFifo.string());
        to.sin_family = AF_INET;
        to.sin_port = htons(leg.rxUdpPort);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Path() {
        close(fifo);
        close(udp);
    }

    void Drain() {
        std::uint8_t buf[16384];
        ssize_t n;
        while ((n = read(fifo, buf, sizeof buf)) > 0) pending.insert(pending.end(), buf, buf + n);
    }

    void TrackTransmission() {
        if (pending.size() >= 2) {
            quietTicks = 0;
            if (!transmitting) {
                transmitting = true;
                losing = toLose > 0;
            }
        } else if (transmitting && ++quietTicks >= kQuietTicksAfterTransmission) {
            if (losing) --toLose;
            transmitting = losing = false;
        }
    }

    void Play(int samples) {
        TrackTransmission();
        std::vector<std::int16_t> out(samples, 0);
        // Drawn only while transmitting, so the fades fall on the same audio each run.
        const bool faded = pending.size() >= 2 && fade(random);
        for (int i = 0; i < samples && pending.size() >= 2; ++i) {
            const auto sample = static_cast<std::int16_t>(pending[0] | pending[1] << 8);
            pending.erase(pending.begin(), pending.begin() + 2);
            out[i] = losing || faded ? 0 : static_cast<std::int16_t>(sample / 4);
        }
        sendto(udp, out.data(), out.size() * 2, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
};

AudioRelay::AudioRelay(int sampleRate, Leg aToB, Leg bToA)
    : samplesPerTick_(sampleRate / 100),
      paths_{std::make_unique<Path>(aToB), std::make_unique<Path>(bToA)} {
    thread_ = std::thread([this] { Run(); });
}

AudioRelay::~AudioRelay() {
    stop_ = true;
    thread_.join();
}

void AudioRelay::LoseNextTransmissions(RadioPath path, int count) {
    paths_[path == RadioPath::AtoB ? 0 : 1]->toLose += count;
}

int AudioRelay::PendingLosses(RadioPath path) const {
    return paths_[path == RadioPath::AtoB ? 0 : 1]->toLose;
}

void AudioRelay::Run() {
    auto next = std::chrono::steady_clock::now();
    while (!stop_) {
        int due = 0;
        while (next <= std::chrono::steady_clock::now() && due < kMaxCatchUpTicks) {
            next += kTick;
            ++due;
        }
        if (due == kMaxCatchUpTicks) next = std::chrono::steady_clock::now() + kTick;
        for (auto& p : paths_) {
            p->Drain();
            for (int i = 0; i < due; ++i) p->Play(samplesPerTick_);
        }
        std::this_thread::sleep_until(next);
    }
}
