// YAPP throughput over the simulated channel: a 16 KiB file of random bytes
// sent from one station to the other at 1200 and 9600 baud, with and without
// 10% of the frames lost each way, with the default link (one frame in flight,
// fixed T1) and with T1 following the round trip at k = 1 and k = 4. Time is
// the channel's virtual time, in
// which every frame takes the air time of its bits; the figures are bytes of
// file per second and their ratio to the channel's raw rate (baud / 8).
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "support/sim_channel.h"
#include "yapp/yapp_sender.h"

namespace {
constexpr std::size_t kFileBytes = 16 * 1024;

std::filesystem::path MakeFolder() {
    std::random_device rd;
    auto folder = std::filesystem::temp_directory_path() / ("qd4kzb-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteRandomFile(const std::filesystem::path& path) {
    std::mt19937 random(1);
    std::string bytes(kFileBytes, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Virtual seconds from the start of the send to its completion.
// window 0: the default link; otherwise k with the adaptive T1.
double TransferSeconds(int baud, double loss, int window, const std::filesystem::path& folder) {
    SimChannel channel(
        "Q9ZZ", "Q1AB",
        {.lossRate = loss, .seed = 3, .baud = baud, .stepSeconds = 0.005, .folder = folder});
    for (TestStation* t : {&channel.a, &channel.b}) {
        if (window == 0) continue;
        t->s.links.parameters.window = window;
        t->s.links.parameters.adaptiveT1 = true;
    }
    if (!channel.Connect(channel.a, channel.b, 120)) return 0;
    const auto file = folder / "FILE.BIN";
    WriteRandomFile(file);
    const double start = channel.Elapsed();
    YappStartSend(channel.a.s, 0, file.string());
    const bool done = channel.RunUntil(
        [&] { return channel.a.s.yapp(0).YappMode == 0 && channel.b.s.yapp(0).YappMode == 0; },
        kFileBytes * 2.0);
    return done ? channel.Elapsed() - start : 0;
}

void BM_YappThroughput(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    const double loss = state.range(1) / 100.0;
    const int window = static_cast<int>(state.range(2));
    const auto folder = MakeFolder();
    double seconds = 0;
    for (auto _ : state) seconds = TransferSeconds(baud, loss, window, folder);
    std::filesystem::remove_all(folder);
    if (seconds <= 0) return state.SkipWithError("the transfer did not complete");
    const double bytesPerSecond = kFileBytes / seconds;
    state.counters["file_bytes_per_s"] = bytesPerSecond;
    state.counters["ratio_to_raw_rate"] = bytesPerSecond / (baud / 8.0);
    state.counters["virtual_s"] = seconds;
}
}  // namespace

BENCHMARK(BM_YappThroughput)
    ->ArgNames({"baud", "loss_pct", "adaptive_k"})
    ->ArgsProduct({{1200, 9600}, {0, 10}, {0, 1, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
