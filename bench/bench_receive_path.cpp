// The receive path: KISS bytes through ReceiveKissBytes, ProcessKissBuffer and
// ProcessAx25Frame into output operations that discard, for a stream of
// 100-byte UI and I-frames, against a plain copy of the same bytes in the same
// run; and the cost per byte of a partial frame trickling in one byte per tick.
// Every operator choice is on (monitor time stamps and filters, call sound),
// kept in the per-user store the program uses and loaded as the program loads
// it, and the heard list sees every frame. The session log is on in the second
// run only (session_log:1): it appends each received text to its file at once,
// so that run measures the file system as much as the receive path.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <ctime>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "platform/qt/qt_user_settings.h"
#include "setup/operator_settings.h"
#include "station/station.h"

namespace {

// CPU time of this thread: the figures hold on a machine busy with other work.
struct Clock {
    using duration = std::chrono::nanoseconds;
    static std::chrono::nanoseconds now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};

constexpr int kFrames = 1000;
constexpr std::size_t kFrameBytes = 100;
constexpr std::size_t kReadBytes = 1024;  // what one TCP arrival typically brings

Bytes Frame(const std::string& dest, const std::string& src, std::uint8_t control) {
    Bytes f(kAddressLength);
    EncodeCallsign(dest, f, 0);
    EncodeCallsign(src, f, 7);
    MarkAddress(f, Marking::Command);
    f.push_back(control);
    f.push_back(kPidNoLayer3);
    for (std::size_t i = 0; f.size() < kFrameBytes; ++i)
        f.push_back(static_cast<std::uint8_t>('a' + i % 26));
    return f;
}

// Beacons of other stations and I-frames of the connection, in sequence,
// alternating, cut into carrier reads.
std::vector<Bytes> Stream(std::size_t& totalBytes) {
    Bytes all;
    for (int n = 0; n < kFrames; ++n) {
        const Bytes f = n % 2 ? Frame("N0CALL", "Q1AB", static_cast<std::uint8_t>((n / 2 % 8) << 1))
                              : Frame("CQ", "Q9XYZ", kUI);
        const Bytes k = WrapKissFrame(f);
        all.insert(all.end(), k.begin(), k.end());
    }
    totalBytes = all.size();
    std::vector<Bytes> reads;
    for (std::size_t at = 0; at < all.size(); at += kReadBytes)
        reads.emplace_back(all.begin() + at, all.begin() + std::min(all.size(), at + kReadBytes));
    return reads;
}

void Connect(Station& s) {
    InitLinks(s.links);
    s.links.MyCallsign = "N0CALL";
    Bytes sabm = Frame("N0CALL", "Q1AB", kSABM | kPollFinal);
    sabm.resize(kAddressLength + 1);
    HandleControlFrame(s.links, s.link(0), sabm[kAddressLength], sabm);
}

// A TCP carrier that is up and forgets what it is given: acknowledgements
// are built and written as on the air.
class DiscardingCarrier final : public KissCarrier {
  public:
    bool IsTcpConnected() const override { return true; }
    bool IsSerialOpen() const override { return false; }
    void KISS_SendBytes(const Bytes& bytes) override { benchmark::DoNotOptimize(bytes.data()); }
    int SerialBytesWaiting() const override { return 0; }
    Bytes ReadSerialBytes() override { return {}; }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ReceivePath(benchmark::State& state) {
    std::size_t bytes = 0;
    const std::vector<Bytes> reads = Stream(bytes);
    Bytes copy(bytes);
    DiscardingCarrier carrier;
    const QTemporaryDir folder;
    QtUserSettings settings(folder.filePath("settings.ini"));
    SaveOperatorSettings(settings, {.monitorTimeStamps = true,
                                    .hideSupervisory = true,
                                    .onlyThisStation = true,
                                    .sessionLogs = state.range(0) != 0,
                                    .callSound = true});
    Station s(Platform{.carrier = &carrier, .userSettings = &settings},
              folder.path().toStdString());
    LoadOperatorSettings(s);
    Connect(s);
    s.links.transport = Transport::Tcp;
    Clock::duration receive{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const Bytes& read : reads) ReceiveKissBytes(s.links, read);
        const auto t1 = Clock::now();
        std::size_t at = 0;
        for (const Bytes& read : reads) {
            std::memcpy(copy.data() + at, read.data(), read.size());
            at += read.size();
        }
        benchmark::ClobberMemory();
        plain += Clock::now() - t1;
        receive += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames/s"] = kFrames * n / Seconds(receive);
    state.counters["MB/s"] = bytes * n / Seconds(receive) / 1e6;
    state.counters["copy_MB/s"] = bytes * n / Seconds(plain) / 1e6;
    state.counters["x_copy"] = Seconds(receive) / Seconds(plain);
}
BENCHMARK(BM_ReceivePath)->ArgName("session_log")->Arg(0)->Arg(1);

// Nanoseconds per byte for a partial frame of `size` bytes arriving one byte
// per tick, each tick appending the byte and running a pass.
double TricklePerByte(Station& s, std::size_t size) {
    const Bytes open{FEND, 0x00}, one{0x41};
    InitKissBuffer(s.links);
    AppendKissBytes(s.links, open);
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < size; ++i) {
        AppendKissBytes(s.links, one);
        RunKissPass(s.links);
    }
    return Seconds(Clock::now() - t0) * 1e9 / size;
}

void BM_PartialFrameTrickle(benchmark::State& state) {
    Station s;
    double small = 0, large = 0;
    for (auto _ : state) {
        small += TricklePerByte(s, 1024);
        large += TricklePerByte(s, 64 * 1024);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ns/byte_1KiB"] = small / n;
    state.counters["ns/byte_64KiB"] = large / n;
    state.counters["x_64KiB_vs_1KiB"] = large / small;
}
BENCHMARK(BM_PartialFrameTrickle);

}  // namespace

BENCHMARK_MAIN();
