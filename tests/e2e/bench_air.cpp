// Throughput on the air, ours against Dire Wolf's own link, as a table. Every
// run has a fresh channel and sends the same letters as connected text from
// N0CALL-1 on A to Q1AB on B; the clock runs from the first byte handed to the
// sending link until the last one the receiver shows (ours) or hands to its
// AGW client (Dire Wolf's).
//
// Cells: 1200 baud with 20 kB and 9600 baud with 100 kB, each clean and with
// fades: the relay loses each 10 ms of a transmission at random, as often as
// makes one I-frame of the row's field in ten go missing at either receiver
// (Dire Wolf's -e injects errors at 1200 baud only).
// Rows: "best" ours at 2.2, window 32, field 512, adaptive T1 against Dire
// Wolf 2.2 (EMAXFRAME 32, PACLEN 512); "2.0" ours at 2.0, k = 7, field 256,
// adaptive T1 against Dire Wolf 2.0 (MAXFRAME 7, PACLEN 256); "defaults" ours
// as the operator finds it, for reference; "directions" the best settings with
// Dire Wolf sending to ours and ours to Dire Wolf, against Dire Wolf to Dire
// Wolf. Arguments choose a subset: any of 1200 9600 clean fades best 2.0
// defaults directions; none of a kind means all of it.
//
// "busy" instead: at the baud rates chosen, 20 kB at the best settings while a
// third station on B's KISS port keeps about 30 % of the air with UI frames,
// ours and Dire Wolf's, and how many of our I-frames went again to a peer that
// already held them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/agw_client.h"
#include "harness/headless_station.h"
#include "harness/kiss_client.h"
#include "harness/radio_channel.h"
#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kSender = "N0CALL-1";
constexpr const char* kReceiver = "Q1AB";
constexpr auto kRunTimeout = 20min;
constexpr double kFrameLoss = 0.10;
constexpr double kBusyShare = 0.30;
constexpr std::size_t kBusyBytes = 20000;

struct Cell {
    int baud;
    bool fades;
    std::size_t bytes() const { return baud == 1200 ? 20000 : 100000; }
};

// One row's link, ours and Dire Wolf's alike; none for our defaults.
struct Profile {
    bool v22;
    int window;
    std::size_t field;
};
constexpr Profile kBest{true, 32, 512};
constexpr Profile kClassic{false, 7, 256};

enum class Stack { Ours, Direwolf };

struct Outcome {
    double bytesPerSecond = 0;
    int iFramesSent = 0, iFramesHeard = 0;  // ours to ours only
    int heldResent = 0;                     // I-frames heard again by a peer that held them
};

// Letters, so that the receiver shows exactly the bytes sent.
std::string Letters(std::size_t bytes) {
    std::string text = RandomBytes(bytes, 20);
    for (char& c : text) c = static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    return text;
}

// Seconds on the air for a frame with `field` bytes of information, flags,
// addresses, control, PID and FCS included, bit stuffing estimated.
double AirSeconds(std::size_t field, int baud) {
    constexpr double kStuffing = 1.03;
    return static_cast<double>(field + 20) * 8 * kStuffing / baud;
}

// The chance for each 10 ms of a transmission to fade so that a frame of
// `field` bytes is lost with kFrameLoss.
double FadeChance(std::size_t field, int baud) {
    const double ticks = std::ceil(AirSeconds(field, baud) / 0.01) + 1;
    return 1 - std::pow(1 - kFrameLoss, 1 / ticks);
}

LinkSettings DirewolfLink(const Profile& p) {
    // MAXV22 0 calls with SABM; 3 calls with SABME, as ours "2.2 first".
    return {.paclen = static_cast<int>(p.field),
            .maxframe = p.v22 ? 7 : p.window,
            .emaxframe = p.v22 ? p.window : 0,
            .maxv22 = p.v22 ? 3 : 0};
}

void SetUp(HeadlessStation& station, const Profile* p, bool calls, std::size_t bytes) {
    station.With([&](Station& s) {
        auto& params = s.links.parameters;
        params.sendQueueBytes = std::max(params.sendQueueBytes, bytes);
        if (!p) return;
        params.version = !p->v22 ? Ax25Version::V20Only
                         : calls ? Ax25Version::V22First
                                 : Ax25Version::V22WhenCalled;
        params.window = p->window;
        params.textField = params.yappField = p->field;
        params.adaptiveT1 = true;
    });
}

// A third station on B's KISS port that keeps `share` of the air with UI
// frames of 200 letters for as long as it lives.
class ChannelLoad {
  public:
    ChannelLoad(std::uint16_t kissPort, int baud, double share) : kiss_(kissPort) {
        constexpr std::size_t kLength = 200;
        constexpr double kKeyUpSeconds = 0.05;  // TXDELAY and TXTAIL
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>((AirSeconds(kLength, baud) + kKeyUpSeconds) / share));
        const Bytes ui = Ax25("QST", "Q3XY", Marking::Command, 0x03, 0xF0, Letters(kLength));
        thread_ = std::thread([this, ui, period] {
            for (auto next = Clock::now(); !stop_; next += period) {
                kiss_.SendData(ui);
                std::this_thread::sleep_until(next + period);
            }
        });
    }
    ~ChannelLoad() {
        stop_ = true;
        thread_.join();
    }

  private:
    KissClient kiss_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// I-frames from the sender: how many the receiver heard, and how many of
// those it heard before (their information, a piece of the text, is unique).
void CountHeard(HeadlessStation& receiver, Modulo modulo, Outcome& outcome) {
    std::set<Bytes> taken;
    for (const Bytes& frame : receiver.Frames('<')) {
        Ax25Frame f;
        if (!ParseAx25Frame(frame, f, modulo) || f.kind != FrameClass::I || f.source != kSender ||
            !f.HasInformation(frame))
            continue;
        ++outcome.iFramesHeard;
        if (!taken.insert(Bytes(frame.begin() + f.InfoAt(), frame.end())).second)
            ++outcome.heldResent;
    }
}

Outcome Run(const Cell& cell, Stack from, Stack to, const Profile* p, bool busy = false) {
    const std::size_t bytes = busy ? kBusyBytes : cell.bytes();
    const double fade =
        cell.fades ? FadeChance(p ? p->field : LinkParameters{}.textField, cell.baud) : 0;
    RadioChannelOptions options;
    options.baud = cell.baud;
    options.fadeA = options.fadeB = fade;
    if (from == Stack::Direwolf) {
        options.agwPortA = true;
        options.local = DirewolfLink(*p);
    }
    if (to == Stack::Direwolf) options.remote = DirewolfLink(*p);
    TempFolder folder;
    RadioChannel channel(options);
    std::unique_ptr<HeadlessStation> ourA, ourB;
    std::unique_ptr<AgwClient> agwA, agwB;
    if (from == Stack::Ours) {
        ourA = std::make_unique<HeadlessStation>(channel.KissPortA(), kSender, folder.path());
        SetUp(*ourA, p, true, bytes);
    } else {
        agwA = std::make_unique<AgwClient>(channel.AgwPortA());
        agwA->Register(kSender);
    }
    if (to == Stack::Ours) {
        ourB = std::make_unique<HeadlessStation>(channel.KissPortB(), kReceiver, folder.path());
        SetUp(*ourB, p, false, bytes);
    } else {
        agwB = std::make_unique<AgwClient>(channel.AgwPortB());
        agwB->Register(kReceiver);
    }
    const auto story = [&] {
        return (ourA ? "A:\n" + ourA->Transcript() : "") +
               (ourB ? "B:\n" + ourB->Transcript() : "") + channel.Logs();
    };

    if (ourA)
        ourA->Call(kReceiver);
    else
        agwA->Connect(kSender, kReceiver);
    const bool connected = ourA ? ourA->WaitConnected(30s) : agwA->WaitConnectNotices(1, 30s);
    if (!connected || (ourB ? !ourB->WaitConnected(10s) : !agwB->WaitConnectNotices(1, 10s)))
        throw std::runtime_error("no connection\n" + story());
    std::unique_ptr<ChannelLoad> load;
    if (busy) load = std::make_unique<ChannelLoad>(channel.KissPortB(), cell.baud, kBusyShare);

    const std::string text = Letters(bytes);
    const auto start = Clock::now();
    if (ourA) {
        ourA->Send(text);
    } else {
        // Interop: an AGW frame longer than about 2 kB is lost; PACLEN-sized
        // pieces go whole and unsegmented.
        for (std::size_t at = 0; at < text.size(); at += p->field)
            agwA->SendData(kSender, kReceiver, text.substr(at, p->field));
    }
    const bool arrived = ourB ? ourB->WaitReceivedText(text.size(), kRunTimeout)
                              : agwB->WaitReceivedText(text.size(), kRunTimeout);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!arrived || (ourB ? ourB->ReceivedText() : agwB->ReceivedText()) != text)
        throw std::runtime_error("the text did not arrive whole\n" + story());

    Outcome outcome{.bytesPerSecond = static_cast<double>(bytes) / seconds};
    if (ourA && ourB) {
        Modulo modulo = Modulo::Eight;
        ourB->With([&](Station& s) { modulo = s.link(0).modulo; });
        outcome.iFramesSent = ourA->CountFrames("> N0CALL-1>Q1AB cmd I ");
        CountHeard(*ourB, modulo, outcome);
    }
    return outcome;
}

// Which of each kind of argument were given; none of a kind selects it all.
class Selection {
  public:
    Selection(int argc, char** argv) : words_(argv + 1, argv + argc) {}
    bool Has(std::string_view word) const {
        return std::find(words_.begin(), words_.end(), word) != words_.end();
    }
    bool Chosen(std::string_view word, std::initializer_list<std::string_view> kind) const {
        return Has(word) ||
               std::none_of(kind.begin(), kind.end(), [&](std::string_view w) { return Has(w); });
    }

  private:
    std::vector<std::string_view> words_;
};

std::string CellName(const Cell& c) {
    return std::to_string(c.baud) + " baud " + (c.fades ? "with fades" : "clean") + ", " +
           std::to_string(c.bytes() / 1000) + " kB";
}

std::string OursDetail(const Outcome& o) {
    if (o.iFramesSent == 0) return {};
    char line[120];
    std::snprintf(line, sizeof line, " (I-frames sent %d, heard %d, heard again %d)", o.iFramesSent,
                  o.iFramesHeard, o.heldResent);
    return line;
}

class Table {
  public:
    void Comparable(const std::string& what, const Outcome& ours, double direwolf) {
        const double ratio = ours.bytesPerSecond / direwolf;
        lowest_ = std::min(lowest_, ratio);
        std::printf("  %-44s %8.1f B/s  against %8.1f B/s  ratio %.3f%s\n", what.c_str(),
                    ours.bytesPerSecond, direwolf, ratio, OursDetail(ours).c_str());
        std::fflush(stdout);
    }
    void Alone(const std::string& what, const Outcome& ours) {
        std::printf("  %-44s %8.1f B/s%s\n", what.c_str(), ours.bytesPerSecond,
                    OursDetail(ours).c_str());
        std::fflush(stdout);
    }
    void Heading(const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
    void Close() const {
        if (lowest_ < 1e9) std::printf("lowest throughput ratio to Dire Wolf: %.3f\n", lowest_);
    }

  private:
    double lowest_ = 1e18;
};

void RunTable(const Selection& sel, Table& table) {
    for (int baud : {1200, 9600}) {
        if (!sel.Chosen(std::to_string(baud), {"1200", "9600"})) continue;
        for (bool fades : {false, true}) {
            if (!sel.Chosen(fades ? "fades" : "clean", {"clean", "fades"})) continue;
            const Cell cell{baud, fades};
            table.Heading(CellName(cell));
            const std::initializer_list<std::string_view> rows{"best", "2.0", "defaults",
                                                               "directions"};
            double bestDirewolf = 0;
            const auto direwolfBest = [&] {
                if (bestDirewolf == 0)
                    bestDirewolf =
                        Run(cell, Stack::Direwolf, Stack::Direwolf, &kBest).bytesPerSecond;
                return bestDirewolf;
            };
            if (sel.Chosen("best", rows)) {
                const Outcome ours = Run(cell, Stack::Ours, Stack::Ours, &kBest);
                table.Comparable("best: ours to ours vs Dire Wolf 2.2", ours, direwolfBest());
            }
            if (sel.Chosen("2.0", rows)) {
                const Outcome ours = Run(cell, Stack::Ours, Stack::Ours, &kClassic);
                const double dw =
                    Run(cell, Stack::Direwolf, Stack::Direwolf, &kClassic).bytesPerSecond;
                table.Comparable("2.0 k 7: ours to ours vs Dire Wolf 2.0", ours, dw);
            }
            if (sel.Chosen("defaults", rows))
                table.Alone("defaults: ours to ours", Run(cell, Stack::Ours, Stack::Ours, nullptr));
            if (sel.Chosen("directions", rows)) {
                table.Comparable("best: Dire Wolf to ours vs Dire Wolf 2.2",
                                 Run(cell, Stack::Direwolf, Stack::Ours, &kBest), direwolfBest());
                table.Comparable("best: ours to Dire Wolf vs Dire Wolf 2.2",
                                 Run(cell, Stack::Ours, Stack::Direwolf, &kBest), direwolfBest());
            }
        }
    }
}

void RunBusy(const Selection& sel, Table& table) {
    for (int baud : {1200, 9600}) {
        if (!sel.Chosen(std::to_string(baud), {"1200", "9600"})) continue;
        const Cell cell{baud, false};
        table.Heading(std::to_string(baud) +
                      " baud, 20 kB, a third station on about 30 % of the air");
        const Outcome ours = Run(cell, Stack::Ours, Stack::Ours, &kBest, true);
        const double dw = Run(cell, Stack::Direwolf, Stack::Direwolf, &kBest, true).bytesPerSecond;
        table.Comparable("best: ours to ours vs Dire Wolf 2.2", ours, dw);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Selection sel(argc, argv);
    Table table;
    try {
        if (sel.Has("busy"))
            RunBusy(sel, table);
        else
            RunTable(sel, table);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    table.Close();
}
