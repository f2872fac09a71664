// One thread: the KISS port is pumped in short waits, the remote station ticks
// every 100 ms, and each step feeds what is due. Converse lines pause while a
// typed line is on its way (the terminal sends the pane's last line) and
// while the YAPP transfer owns the link.
#include "kiss_source/soak.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "kiss_source/answer_probe.h"
#include "kiss_source/kiss_server.h"
#include "kiss_source/monitored_frames.h"
#include "kiss_source/process_figures.h"
#include "kiss_source/remote_station.h"
#include "yapp/yapp_sender.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Monitored frames are queued only while under 256 KiB waits for the terminal, so a slow reader
// holds back the feed instead of growing the queue.
constexpr std::size_t kMaxPending = 256 * 1024;
// The memory baseline is the first row taken once this many frames have been sent.
constexpr int kBaselineFrames = 10000;
constexpr double kAllowedGrowth = 0.10;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class Soak {
  public:
    // probe_ is declared before remote_, so the filter lambda refers to a constructed probe.
    explicit Soak(const SoakOptions& o)
        : o_(o),
          server_(o.port),
          remote_(server_, o.remote, o.folder, [this](const Bytes& f) { return probe_.Pass(f); }),
          csv_(o.csv) {
        csv_ << "seconds,monitored_frames,converse_lines,rss_kib,answer_ms,tick_late_ms\n";
    }
    int Run();

  private:
    // Converse, then YappWaiting once half the frames are out, then Yapp, back to Converse, then
    // Closing when all is sent, then Done after the last probe answers.
    enum class Phase { Converse, YappWaiting, Yapp, Closing, Done };

    void Connect();
    void Step();
    void FeedMonitor();
    void FeedConverse();
    void StepYapp();
    void StepProbe();
    void Sample();
    void Row(const char* answer, const char* late);
    int Report();

    SoakOptions o_;
    AnswerProbe probe_;
    KissServer server_;
    RemoteStation remote_;
    std::ofstream csv_;
    Phase phase_ = Phase::Converse;
    Clock::time_point start_, nextTick_, nextSample_, nextProbe_;
    int sent_ = 0, lines_ = 0, probes_ = 0;
    bool probeWanted_ = false, yappDone_ = false;
    double yappSeconds_ = 0;
    Clock::time_point yappStart_;
    long rssBaseline_ = 0, rssEnd_ = 0;
    std::vector<AnswerProbe::Result> results_;
};

// Waits 60 s for the terminal to connect, calls it, then pumps and ticks in 100 ms steps until
// link 0 has a session, giving up after 30 s.
void Soak::Connect() {
    if (!server_.Accept(60s)) throw std::runtime_error("the terminal never opened the KISS port");
    remote_.Call(o_.station);
    const auto deadline = Clock::now() + 30s;
    while (!remote_.station().link(0).SessionActive) {
        if (Clock::now() > deadline)
            throw std::runtime_error("the terminal never answered the call");
        server_.Pump(100ms, [&](const Bytes& b) { remote_.Hear(b); });
        remote_.Tick();
    }
}

int Soak::Run() {
    Connect();
    // Times start after connecting, so call setup does not count toward the feed rate.
    start_ = nextTick_ = nextSample_ = Clock::now();
    nextProbe_ = start_ + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(o_.probeEverySeconds));
    while (phase_ != Phase::Done) {
        if (!server_.Connected()) throw std::runtime_error("the terminal closed the KISS port");
        if (probe_.TimedOut()) throw std::runtime_error("the window did not answer a typed line");
        Step();
    }
    return Report();
}

void Soak::Step() {
    // A 2 ms wait keeps each step short. nextTick_ and nextSample_ advance by fixed steps, so
    // after a slow step the following steps tick and sample until they catch up.
    server_.Pump(2ms, [&](const Bytes& b) { remote_.Hear(b); });
    const auto now = Clock::now();
    if (now >= nextTick_) {
        remote_.Tick();
        nextTick_ += 100ms;
    }
    FeedMonitor();
    FeedConverse();
    StepYapp();
    StepProbe();
    if (Clock::now() >= nextSample_) {
        Sample();
        nextSample_ += 1s;
    }
}

void Soak::FeedMonitor() {
    // Frames due equal elapsed seconds times the rate, capped at the total; at 1000 per second,
    // 2.5 s in, 2500 are due.
    const auto due =
        std::min<long>(o_.frames, static_cast<long>(Seconds(Clock::now() - start_) * o_.rate));
    while (sent_ < due && server_.Pending() < kMaxPending) server_.Queue(MonitoredFrame(sent_++));
}

void Soak::FeedConverse() {
    if (phase_ != Phase::Converse || probeWanted_ || probe_.AwaitingLine()) return;
    // Lines keep pace with frames. With 200000 frames and 2000 lines, one line is due per 100
    // frames. At most one line goes per step, held back while a probe waits or the remote's queue
    // holds over 400 entries.
    const long due = static_cast<long>(sent_) * o_.lines / o_.frames;
    if (lines_ >= due || remote_.station().link(0).TxQueue.size() > 400) return;
    ++lines_;
    remote_.Send("line " + std::to_string(lines_) +
                 " from the remote, all fine here on the evening net\r");
}

void Soak::StepYapp() {
    const bool probing = probeWanted_ || probe_.Busy();
    // YAPP starts only after half the frames and with no probe pending. It waits for the remote to
    // be idle so the transfer begins with nothing unacknowledged, and it ends when YappMode
    // returns to 0.
    if (phase_ == Phase::Converse && !yappDone_ && !probing && sent_ >= o_.frames / 2)
        phase_ = Phase::YappWaiting;
    if (phase_ == Phase::YappWaiting && remote_.Idle()) {
        YappStartSend(remote_.station(), 0, o_.yappFile);
        yappStart_ = Clock::now();
        phase_ = Phase::Yapp;
    } else if (phase_ == Phase::Yapp && remote_.station().yapp(0).YappMode == 0) {
        yappSeconds_ = Seconds(Clock::now() - yappStart_);
        yappDone_ = true;
        phase_ = Phase::Converse;
    }
    if (phase_ == Phase::Converse && yappDone_ && !probing && sent_ == o_.frames &&
        lines_ == o_.lines) {
        phase_ = Phase::Closing;  // one last typed line once everything is acknowledged
        probeWanted_ = true;
    }
}

void Soak::StepProbe() {
    const auto now = Clock::now();
    // A probe is requested every probeEverySeconds during Converse. It starts only when the link
    // is free and the remote is idle. Each result writes a row, and the next probe is timed from
    // that answer.
    if (phase_ == Phase::Converse && !probeWanted_ && !probe_.Busy() && now >= nextProbe_)
        probeWanted_ = true;
    const bool linkFree = phase_ == Phase::Converse || phase_ == Phase::Closing;
    if (probeWanted_ && linkFree && remote_.Idle()) {
        probe_.Start(++probes_);
        probeWanted_ = false;
    }
    const auto result = probe_.TakeResult();
    if (!result) return;
    results_.push_back(*result);
    const std::string answer = std::to_string(result->answerMs),
                      late = std::to_string(result->tickLateMs);
    Row(answer.c_str(), late.c_str());
    nextProbe_ = now + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(o_.probeEverySeconds));
    // In Closing, the first probe result ends the run after one last sample.
    if (phase_ == Phase::Closing) {
        Sample();
        phase_ = Phase::Done;
    }
}

// Plain samples carry NaN in the probe columns.
void Soak::Sample() { Row("NaN", "NaN"); }

void Soak::Row(const char* answer, const char* late) {
    const long rss = ResidentKiB(o_.pid);
    // Every row updates rssEnd_; the baseline is set once. Each row is flushed so the CSV holds
    // all rows written so far.
    if (rssBaseline_ == 0 && sent_ >= kBaselineFrames) rssBaseline_ = rss;
    rssEnd_ = rss;
    char row[160];
    std::snprintf(row, sizeof row, "%.2f,%d,%d,%ld,%s,%s\n", Seconds(Clock::now() - start_), sent_,
                  lines_, rss, answer, late);
    csv_ << row << std::flush;
}

struct Spread {
    double mean = 0, max = 0;
};

Spread SpreadOf(const std::vector<double>& values) {
    Spread s;
    for (const double v : values) {
        // The mean is summed as v/n; an empty list gives 0 for both figures.
        s.mean += v / static_cast<double>(values.size());
        s.max = std::max(s.max, v);
    }
    return s;
}

int Soak::Report() {
    std::vector<double> answers, firstLate, secondLate;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        answers.push_back(results_[i].answerMs);
        (i < results_.size() / 2 ? firstLate : secondLate).push_back(results_[i].tickLateMs);
    }
    const Spread answer = SpreadOf(answers), early = SpreadOf(firstLate),
                 late = SpreadOf(secondLate);
    // Growth is end over baseline minus one: 110000 KiB against 100000 gives 0.10, which still
    // passes. Only memory decides the exit code.
    const double growth = static_cast<double>(rssEnd_) / static_cast<double>(rssBaseline_) - 1.0;
    std::printf("monitored frames %d, converse lines %d, YAPP transfer %.1f s, run %.1f s\n", sent_,
                lines_, yappSeconds_, Seconds(Clock::now() - start_));
    std::printf("resident memory: %ld KiB after %d frames, %ld KiB at the end (%+.1f %%)\n",
                rssBaseline_, kBaselineFrames, rssEnd_, growth * 100.0);
    std::printf("window answer (keys to I-frame), %zu typed lines: mean %.1f ms, max %.1f ms\n",
                answers.size(), answer.mean, answer.max);
    std::printf(
        "tick lateness after T1: first half mean %.1f ms max %.1f ms, second half mean "
        "%.1f ms max %.1f ms\n",
        early.mean, early.max, late.mean, late.max);
    const bool ok = growth <= kAllowedGrowth;
    std::printf("%s\n", ok ? "soak ok" : "soak FAILED: resident memory grew by more than 10 %");
    return ok ? 0 : 1;
}

}  // namespace

// Constructing the Soak binds the KISS port before Run waits for the terminal.
int RunSoak(const SoakOptions& options) { return Soak(options).Run(); }
