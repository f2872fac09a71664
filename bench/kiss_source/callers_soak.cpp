// One thread: the KISS port is pumped in short waits, every caller ticks every
// 100 ms and steps its own plan. A vanished caller neither hears nor sends; it
// comes back as a new station (its old link forgotten), as a real one would
// after being switched off.
#include "kiss_source/callers_soak.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "kiss_source/kiss_server.h"
#include "kiss_source/process_figures.h"
#include "kiss_source/remote_station.h"
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/connection.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
// Turns fractional seconds from Uniform into the clock's ticks; 0.5 becomes 500 ms.
Clock::duration After(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Counts regular files only and stops at the first walk error. Bytes are rounded down, so 1500
// bytes reads as 1 KiB.
long DiskUseKiB(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) bytes += it->file_size(ec);
    return static_cast<long>(bytes / 1024);
}

// One simulated remote station: Resting, then Calling, Talking and Leaving or Vanished, and back
// to Resting.
struct Caller {
    enum class State { Resting, Calling, Talking, Leaving, Vanished };
    enum class Activity { Chat, Flood, Idle, Message };

    std::string callsign;
    std::unique_ptr<RemoteStation> remote;
    State state = State::Resting;
    Activity activity = Activity::Chat;
    // until is the end of the current state's wait or limit, and its meaning changes with the
    // state; nextLine is the earliest time for the next line.
    Clock::time_point until, nextLine;
    Clock::time_point heldUntil;  // when the terminal drops the link of the caller that vanished
    Clock::time_point lastHeld;   // when it last held a channel by its own count
    bool toMailbox = false;
    bool refused = false;  // a DM answered this call
    // The count of engaged channels at the moment of the DM, used later by CountUnanswered.
    int engagedAtRefusal = 0;
    int lines = 0;
};

// Owns the KISS server, the callers, the CSV file and the counters. Run drives Step until the
// run's time is up, then settles, samples and holds the roll call.
class CallersSoak {
  public:
    explicit CallersSoak(const CallersSoakOptions& o);
    int Run();

  private:
    void Step(bool planning);
    void StepCaller(Caller& c, Clock::time_point now, bool planning);
    void StartActivity(Caller& c, Clock::time_point now);
    void SendLines(Caller& c, Clock::time_point now);
    void Leave(Caller& c, Clock::time_point now);
    void Renew(Caller& c);
    bool RollCall();
    void Sample();
    void CountUnanswered(const Caller& c, Clock::time_point now);
    bool HoldsChannel(const Caller& c, Clock::time_point now) const;
    int EngagedChannels(Clock::time_point now) const;
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    Link& LinkOf(Caller& c) { return c.remote->station().link(0); }

    CallersSoakOptions o_;
    std::mt19937 rng_;
    KissServer server_;
    std::vector<Caller> callers_;
    std::ofstream csv_;
    Clock::time_point start_, nextTick_, nextSample_;
    int calls_ = 0, answered_ = 0, vanished_ = 0, messages_ = 0;
    // Why calls went unanswered: a DM with every channel engaged by the soak's
    // count, a DM with one free, silence until the caller gave up on its own,
    // and silence still at the caller's 30 s limit.
    int refusedBusy_ = 0, refusedFree_ = 0, unheard_ = 0, timedOut_ = 0;
    long rssBaseline_ = 0, rssEnd_ = 0, diskBaseline_ = 0, diskEnd_ = 0, rssMax_ = 0;
    long rssLastThird_ = 0;
    double baselineAt_ = 0, lastThirdAt_ = 0;
};

CallersSoak::CallersSoak(const CallersSoakOptions& o)
    : o_(o), rng_(o.seed), server_(o.port), csv_(o.csv) {
    csv_ << "seconds,connected_callers,calls,answered,vanished,messages,rss_kib,disk_kib,"
            "engaged_channels\n";
    // A 3600 s run takes its baseline at 600 s and its last-third mark at 2400 s; a 1200 s run
    // takes them at 300 s and 800 s.
    baselineAt_ = std::min(600.0, o.seconds / 4.0);
    lastThirdAt_ = o.seconds * 2.0 / 3.0;
    callers_.reserve(static_cast<std::size_t>(o.callers));  // each filter holds its caller
    for (int i = 0; i < o.callers; ++i) {
        Caller c;
        // Nine callers share each letter: i = 10 gives "Q2BSK".
        c.callsign = "Q" + std::to_string(1 + i % 9) + std::string(1, char('A' + i / 9)) + "SK";
        callers_.push_back(std::move(c));
        Renew(callers_.back());
    }
}

// Also used when a vanished caller returns: the same callsign and folder, with a new
// RemoteStation.
void CallersSoak::Renew(Caller& c) {
    const auto folder = o_.folder / c.callsign;
    std::filesystem::create_directories(folder);
    c.remote =
        std::make_unique<RemoteStation>(server_, c.callsign, folder, [this, &c](const Bytes& f) {
            // The lambda holds c by reference, so callers_ must never reallocate. Each frame is
            // dropped with probability o_.loss, and always while the caller is vanished.
            if (c.state == Caller::State::Vanished || Chance(o_.loss)) return false;
            // A DM addressed to this caller, with P/F masked off, marks the call as refused.
            if (f.size() > kAddressLength && (f[kAddressLength] & ~kPollFinal) == kDM &&
                SameCallsign(DecodeCallsign(f, 0), c.callsign)) {
                c.refused = true;
                c.engagedAtRefusal = EngagedChannels(Clock::now());
            }
            return true;
        });
}

int CallersSoak::Run() {
    if (!server_.Accept(60s)) throw std::runtime_error("the terminal never opened the KISS port");
    start_ = nextTick_ = nextSample_ = Clock::now();
    const auto end = start_ + After(o_.seconds);
    // Spreads the first calls over 30 s so the callers do not all call at once.
    for (auto& c : callers_) c.until = start_ + After(Uniform(0, 30));
    while (Clock::now() < end) Step(true);

    // Everyone still on the air says goodbye; the vanished stay away until
    // their links must have ended at the terminal.
    const auto now = Clock::now();
    for (auto& c : callers_)
        if (c.state == Caller::State::Talking || c.state == Caller::State::Calling) Leave(c, now);
    // Steps without planning: no new calls or activities start, while leavings and returns from
    // vanishing run their course.
    const auto settled = Clock::now() + After(o_.settle);
    while (Clock::now() < settled) Step(false);
    // Taken before the roll call, so the end figures leave out its stations.
    Sample();
    const bool allFree = RollCall();

    // A baseline of 50000 KiB and an end of 52000 KiB give +4 %.
    const double rssGrowth = double(rssEnd_) / double(rssBaseline_) - 1.0;
    const double rssLastThirdGrowth = double(rssEnd_) / double(rssLastThird_) - 1.0;
    // The +1 keeps an empty folder from dividing by zero: 0 KiB to 0 KiB gives 0 %.
    const double diskGrowth = double(diskEnd_ + 1) / double(diskBaseline_ + 1) - 1.0;
    std::printf("run %.0f s, %d callers on %d channels, loss %.0f %%\n",
                Seconds(Clock::now() - start_), o_.callers, o_.channels, o_.loss * 100);
    std::printf("calls %d, answered %d, vanished mid-session %d, messages left %d\n", calls_,
                answered_, vanished_, messages_);
    std::printf(
        "unanswered: %d refused with every channel engaged, %d refused with one free, "
        "%d unheard until the caller gave up, %d unheard at 30 s\n",
        refusedBusy_, refusedFree_, unheard_, timedOut_);
    std::printf("resident memory: %ld KiB at %.0f s, %ld KiB at the end (%+.1f %%), max %ld KiB\n",
                rssBaseline_, baselineAt_, rssEnd_, rssGrowth * 100, rssMax_);
    std::printf("resident memory over the last third: %ld KiB at %.0f s, %+.1f %% at the end\n",
                rssLastThird_, lastThirdAt_, rssLastThirdGrowth * 100);
    std::printf("disk use of the program folder: %ld KiB at %.0f s, %ld KiB at the end (%+.1f %%)\n",
                diskBaseline_, baselineAt_, diskEnd_, diskGrowth * 100);
    std::printf("every channel answered a fresh caller at the end: %s\n", allFree ? "yes" : "NO");
    // The pass needs every roll-call station answered, at most 5 % memory growth over the last
    // third, and at most 10 % disk growth. Whole-run growth and the maximum are only printed.
    const bool ok = allFree && rssLastThirdGrowth <= 0.05 && diskGrowth <= 0.10;
    std::printf("%s\n", ok ? "soak ok" : "soak FAILED");
    return ok ? 0 : 1;
}

void CallersSoak::Step(bool planning) {
    // Every caller's remote is offered each frame from the terminal.
    server_.Pump(2ms, [&](const Bytes& b) {
        for (auto& c : callers_) c.remote->Hear(b);
    });
    if (!server_.Connected()) throw std::runtime_error("the terminal closed the KISS port");
    const auto now = Clock::now();
    if (now >= nextTick_) {
        for (auto& c : callers_)
            if (c.state != Caller::State::Vanished) c.remote->Tick();
        // The next tick is counted from the previous one, not from now, so after a stall several
        // steps tick until the schedule is caught up. The samples at 732 catch up the same way.
        nextTick_ += 100ms;
    }
    for (auto& c : callers_) {
        // Updated before StepCaller, so a link that ends in this step still counts as engaged for
        // one second.
        if (HoldsChannel(c, now)) c.lastHeld = now;
        StepCaller(c, now, planning);
    }
    if (now >= nextSample_) {
        Sample();
        nextSample_ += 10s;
    }
}

void CallersSoak::StepCaller(Caller& c, Clock::time_point now, bool planning) {
    using State = Caller::State;
    const Link& link = LinkOf(c);
    switch (c.state) {
        case State::Resting:
            // New calls start only while planning.
            if (!planning || now < c.until) return;
            // Half the calls go to the station with "-3" appended. Those callers may leave
            // messages and end with "B" in Leave.
            c.toMailbox = Chance(0.5);
            c.remote->Call(o_.station + (c.toMailbox ? "-3" : ""));
            ++calls_;
            c.refused = false;
            c.state = State::Calling;
            c.until = now + 30s;
            return;
        case State::Calling:
            if (link.SessionActive) {
                ++answered_;
                c.state = State::Talking;
                StartActivity(c, now);
            } else if (now >= c.until || (!link.ConnectPending && !link.AwaitingUA)) {
                CountUnanswered(c, now);
                c.state = State::Resting;
                c.until = now + After(Uniform(5, 60));
            }
            return;
        case State::Talking:
            if (!link.SessionActive) {  // the terminal ended it: idle, mailbox goodbye, a limit
                c.state = State::Resting;
                c.until = now + After(Uniform(5, 60));
                return;
            }
            SendLines(c, now);
            if (!planning || now < c.until) return;
            // Of the callers whose activity time is over, 25 % vanish, 15 % start another activity
            // and 60 % leave.
            if (Chance(0.25)) {
                ++vanished_;
                c.state = State::Vanished;
                // Until heldUntil the vanished caller's channel counts as held at the terminal.
                // The caller stays away between one and two settle times.
                c.heldUntil = now + After(o_.vanishedHold);
                c.until = now + After(Uniform(o_.settle, 2 * o_.settle));
            } else if (Chance(0.2)) {
                StartActivity(c, now);
            } else {
                Leave(c, now);
            }
            return;
        case State::Leaving:
            if (!link.SessionActive && !link.DisconnectPending) {
                c.state = State::Resting;
                c.until = now + After(Uniform(5, 60));
            } else if (now >= c.until) {  // the goodbye went unanswered: give up as a radio would
                ++vanished_;
                c.state = State::Vanished;
                c.until = now + After(o_.settle);
            }
            return;
        case State::Vanished:
            if (now < c.until) return;
            // The old RemoteStation and its link state are dropped.
            Renew(c);
            c.state = State::Resting;
            c.until = now + After(Uniform(5, 30));
            return;
    }
}

void CallersSoak::StartActivity(Caller& c, Clock::time_point now) {
    using Activity = Caller::Activity;
    // Mailbox callers leave a message 35 % of the time, chat 25 %, flood 20 % and idle 20 %. Other
    // callers chat 60 %, flood 20 % and idle 20 %.
    const double pick = Uniform(0, 1);
    if (c.toMailbox && pick < 0.35) {
        c.activity = Activity::Message;
        c.remote->Send("T\r");
        // Truncation gives 3 to 59 lines.
        c.lines = static_cast<int>(Uniform(3, 60));
        c.until = now + 600s;  // ends when the message is sent
    } else if (pick < 0.6) {
        c.activity = Activity::Chat;
        c.until = now + After(Uniform(20, 120));
    } else if (pick < 0.8) {
        c.activity = Activity::Flood;
        c.until = now + After(Uniform(10, 40));
    } else {
        c.activity = Activity::Idle;
        c.until = now + After(Uniform(30, 900));
    }
    // The first line goes out on the next SendLines.
    c.nextLine = now;
}

void CallersSoak::SendLines(Caller& c, Clock::time_point now) {
    using Activity = Caller::Activity;
    const Link& link = LinkOf(c);
    // No line is sent while the caller's own TxQueue holds more than 1024 entries. This bounds the
    // flood, which has no other pacing.
    if (c.activity == Activity::Idle || now < c.nextLine || link.TxQueue.size() > 1024) return;
    switch (c.activity) {
        case Activity::Chat:
            c.remote->Send("73 and all fine here, QSB on the path today\r");
            c.nextLine = now + After(Uniform(2, 8));
            return;
        case Activity::Flood:
            // 1 to 199 'x' per step, since the length is truncated.
            c.remote->Send(std::string(static_cast<std::size_t>(Uniform(1, 200)), 'x') + "\r");
            return;
        case Activity::Message:
            // Post-decrement: with lines = 3, three lines go out and "/EX" goes on the fourth
            // call.
            if (c.lines-- > 0) {
                c.remote->Send("a line of a message left while the operator is away\r");
            } else {
                c.remote->Send("/EX\r");
                ++messages_;
                c.activity = Activity::Chat;
                // Ends the activity now, so Talking's next planning step chooses again at once.
                c.until = now;
            }
            return;
        case Activity::Idle:
            return;
    }
}

void CallersSoak::CountUnanswered(const Caller& c, Clock::time_point now) {
    // A refusal with engagedAtRefusal 4 on 4 channels counts as busy; with 3 it counts as free.
    // Silence counts as timed out from the 30 s limit on, and as unheard before it.
    if (c.refused)
        ++(c.engagedAtRefusal >= o_.channels ? refusedBusy_ : refusedFree_);
    else
        ++(now >= c.until ? timedOut_ : unheard_);
}

// A channel the terminal holds for the caller, as the caller sees it: a link
// up and not being ended, or the link of one that vanished until the terminal
// must have given it up. A goodbye's DISC is never lost on its way.
bool CallersSoak::HoldsChannel(const Caller& c, Clock::time_point now) const {
    // A vanished caller's own link is ignored: the hold is by time alone.
    if (c.state == Caller::State::Vanished) return now < c.heldUntil;
    const Link& link = c.remote->station().link(0);
    return link.SessionActive && !link.DisconnectPending;
}

// The callers' view runs ahead of the terminal by the frames on their way, so a
// channel given up in the last second still counts.
int CallersSoak::EngagedChannels(Clock::time_point now) const {
    return static_cast<int>(std::count_if(callers_.begin(), callers_.end(), [&](const Caller& c) {
        // A caller is counted if it holds a channel, or held one less than a second ago.
        return HoldsChannel(c, now) || now - c.lastHeld < 1s;
    }));
}

void CallersSoak::Leave(Caller& c, Clock::time_point now) {
    // A mailbox caller with its link up sends "B" and waits for the far side to disconnect. Any
    // other caller disconnects itself.
    if (c.toMailbox && LinkOf(c).SessionActive)
        c.remote->Send("B\r");  // the mailbox says goodbye and disconnects
    else
        DisconnectTerminal(c.remote->station().links, LinkOf(c));
    c.state = Caller::State::Leaving;
    c.until = now + 120s;
}

// Fresh stations, one per channel, call at once; each must be answered.
bool CallersSoak::RollCall() {
    // One station per channel, with filters that pass every frame and lose none. They call the
    // plain station, with no "-3".
    std::vector<Caller> fresh(static_cast<std::size_t>(o_.channels));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        fresh[i].callsign = "Q" + std::to_string(i + 1) + "RC";
        fresh[i].state = Caller::State::Calling;
        const auto folder = o_.folder / fresh[i].callsign;
        std::filesystem::create_directories(folder);
        fresh[i].remote = std::make_unique<RemoteStation>(server_, fresh[i].callsign, folder,
                                                          [](const Bytes&) { return true; });
        fresh[i].remote->Call(o_.station);
    }
    const auto deadline = Clock::now() + 60s;
    auto connected = [&] {
        return std::count_if(fresh.begin(), fresh.end(), [&](Caller& c) {
            return c.remote->station().link(0).SessionActive;
        });
    };
    auto nextTick = Clock::now();
    // Pumps and ticks for up to 60 s, until every fresh station is connected.
    while (connected() < o_.channels && Clock::now() < deadline) {
        server_.Pump(5ms, [&](const Bytes& b) {
            for (auto& c : fresh) c.remote->Hear(b);
        });
        if (Clock::now() >= nextTick) {
            for (auto& c : fresh) c.remote->Tick();
            nextTick += 100ms;
        }
    }
    // Counted before the disconnects below.
    const long answered = connected();
    for (auto& c : fresh) DisconnectTerminal(c.remote->station().links, c.remote->station().link(0));
    // Five seconds of pumping let the fresh stations hear the terminal's answers to their
    // disconnects.
    for (const auto until = Clock::now() + 5s; Clock::now() < until;) {
        server_.Pump(5ms, [&](const Bytes& b) {
            for (auto& c : fresh) c.remote->Hear(b);
        });
    }
    std::printf("roll call: %ld of %d fresh callers answered\n", answered, o_.channels);
    return answered == o_.channels;
}

void CallersSoak::Sample() {
    const long rss = ResidentKiB(o_.pid), disk = DiskUseKiB(o_.watched);
    const double t = Seconds(Clock::now() - start_);
    // A zero baseline means the baseline is not yet taken. With samples every 10 s, it can land up
    // to 10 s after baselineAt_.
    if (rssBaseline_ == 0 && t >= baselineAt_) {
        rssBaseline_ = rss;
        diskBaseline_ = disk;
    }
    if (rssLastThird_ == 0 && t >= lastThirdAt_) rssLastThird_ = rss;
    rssEnd_ = rss;
    diskEnd_ = disk;
    rssMax_ = std::max(rssMax_, rss);
    // Only Talking callers count as connected; Calling and Leaving ones do not.
    const auto connected = std::count_if(callers_.begin(), callers_.end(), [&](Caller& c) {
        return c.state == Caller::State::Talking;
    });
    char row[200];
    std::snprintf(row, sizeof row, "%.1f,%ld,%d,%d,%d,%d,%ld,%ld,%d\n", t, connected, calls_,
                  answered_, vanished_, messages_, rss, disk, EngagedChannels(Clock::now()));
    csv_ << row << std::flush;
}

}  // namespace

// Returns 0 if the soak passed and 1 if it failed. Exceptions from Run pass through to the caller.
int RunCallersSoak(const CallersSoakOptions& options) { return CallersSoak(options).Run(); }
