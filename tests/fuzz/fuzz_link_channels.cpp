// Fuzz target: a station of four channels, its mailbox open, called and
// calling at once by stations of one base callsign and others, directly or
// through digipeaters, on KISS port 0 and others. The input is a script of
// steps: frames from the callers with any control byte, path and port, raw
// carrier bytes, ticks, typed text and the operator's calls and disconnects.
// After every step each link's counters are in range, no base callsign holds
// more than its share of incoming channels, no two channels hold one
// connection, every byte written is a KISS frame on port 0, a frame on
// another port drew no answer, a session's frame by another path changed
// nothing, and no source got two DMs within a second.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "link/ax25_codec.h"
#include "link/callsign_text.h"
#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/dm_pacing.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr int kChannels = 4;
constexpr int kShare = 2;
const char* const kCallers[] = {"Q1AB", "Q1AB-1", "Q1AB-2", "Q2CD"};
const char* const kCalled[] = {"N0CALL", "N0CALL-3", "N0CALL", "Q3XY"};
const std::vector<std::string> kPaths[] = {{}, {"DIGI1"}, {"DIGI1", "DIGI2"}, {"DIGI2", "DIGI1"}};

// What a frame may change of a link.
struct Snapshot {
    bool active;
    int sendSeq, recvSeq, ackSeq;
    std::string queue;
    bool operator==(const Snapshot&) const = default;
};

std::vector<Snapshot> TakeAll(TestStation& t) {
    std::vector<Snapshot> links;
    for (int i = 0; i < kChannels; ++i) {
        const Link& c = t.s.link(i);
        links.push_back({c.SessionActive, c.SendSeq, c.RecvSeq, c.AckSeq, c.TxQueue});
    }
    return links;
}

// The session's path read from its address field, independently of the
// link's own comparison, against the frame's path read backwards.
bool OffThePath(const Link& c, const std::vector<std::string>& carried) {
    std::vector<std::string> session, heard;
    for (std::size_t k = 0; k < c.SessionAddress.DigipeaterCount(); ++k)
        session.push_back(
            DecodeCallsign(c.SessionAddress, static_cast<int>(kAddressLength + k * kAddressBytes)));
    for (auto it = carried.rbegin(); it != carried.rend(); ++it)
        heard.push_back(it->substr(0, it->find('*')));
    return session != heard;
}

// The path as the frame carries it: every digipeater repeated, or, from the
// flags, only the first ones (a copy heard on its way).
std::vector<std::string> Carried(const std::vector<std::string>& path, std::uint8_t flags) {
    std::vector<std::string> carried = path;
    const std::size_t repeated = flags & 0x40 ? path.size() / 2 : path.size();
    for (std::size_t k = 0; k < repeated; ++k) carried[k] += '*';
    return carried;
}

struct Fuzz {
    TestStation t;
    std::map<std::string, double> lastDm;  // by the source the DM answered
    bool ticked = false;                   // the frames written were timed in the tick's log

    Fuzz() {
        t.s.links.Count = kChannels;
        t.s.links.parameters.callerChannels = kShare;
        t.s.mailbox.PersonalMailboxEnabled = true;
        t.s.mailbox.MailboxCallsign = "N0CALL-3";
    }

    // A caller's frame; the session it belongs to, if any, must not change
    // when the frame came by another path than the session's.
    void FrameFromCaller(FuzzInput& in) {
        const std::uint8_t who = in.Byte(), flags = in.Byte(), control = in.Byte();
        const std::string from = kCallers[who & 3], to = kCalled[(who >> 2) & 3];
        const std::vector<std::string>& path = kPaths[(who >> 4) & 3];
        const Marking marking = flags & 1 ? Marking::Command : Marking::Response;
        const Bytes frame = Via(flags & 2 ? Ax25(to, from, marking, control)
                                          : Ax25(to, from, marking, control, 0xF0, in.Text()),
                                Carried(path, flags));
        const int port = flags & 0x80 ? (flags >> 2) & 0x0F : 0;

        // A lone FEND first closes what raw bytes left open, so what follows
        // answers this frame alone.
        AppendKissBytes(t.s.links, Bytes{FEND});
        RunKissPass(t.s.links);
        const int ch = ChannelOfConnection(t.s.links, from, to);
        const bool offPath =
            ch >= 0 && t.s.link(ch).SessionActive && OffThePath(t.s.link(ch), Carried(path, flags));
        const std::vector<Snapshot> before = TakeAll(t);
        const std::size_t written = t.carrier.written.size();

        Bytes kiss = Kiss(frame);
        kiss[1] = static_cast<std::uint8_t>(port << 4);
        if (kiss[1] == FEND) {  // port 12's command byte goes escaped
            kiss[1] = FESC;
            kiss.insert(kiss.begin() + 2, TFEND);
        }
        AppendKissBytes(t.s.links, kiss);
        RunKissPass(t.s.links);

        if (port == 0 && !offPath) return;
        FUZZ_CHECK(t.carrier.written.size() == written);
        FUZZ_CHECK(TakeAll(t) == before);
    }

    void OperatorCalls(FuzzInput& in) {
        const std::uint8_t what = in.Byte();
        const int ch = what % kChannels;
        const std::string remote = kCallers[(what >> 2) & 3];
        if (ChannelEngaged(t.s.link(ch)) ||
            ChannelOfConnection(t.s.links, remote, t.s.links.MyCallsign) >= 0)
            return;
        ConnectToRemote(t.s.links, t.s.link(ch), remote, kPaths[(what >> 4) & 3]);
    }

    void Step(FuzzInput& in) {
        switch (in.Byte() % 6) {
            case 0:
                return FrameFromCaller(in);
            case 1:  // bytes as the carrier delivers them
                AppendKissBytes(t.s.links, in.Run());
                RunKissPass(t.s.links);
                return;
            case 2:
                t.RunFor(in.Byte() / 20.0);
                for (const auto& frame : t.log) CheckFrame(Hex(frame.hex), frame.at);
                t.log.clear();
                ticked = true;
                return;
            case 3: {
                const int ch = in.Byte() % kChannels;
                QueueTxText(t.s.links, t.s.link(ch), in.Text());
                return;
            }
            case 4:
                return OperatorCalls(in);
            case 5:
                return DisconnectTerminal(t.s.links, t.s.link(in.Byte() % kChannels));
        }
    }

    void Check() {
        std::map<std::string, int> incoming;
        for (int i = 0; i < kChannels; ++i) {
            const Link& c = t.s.link(i);
            FUZZ_CHECK(c.OutstandingCount >= 0 && c.OutstandingCount <= 7);
            FUZZ_CHECK(c.OutstandingCount == static_cast<int>(c.Unacknowledged.size()));
            FUZZ_CHECK(SequenceDistance(c.SendSeq, c.AckSeq, c.modulo) == c.OutstandingCount);
            if (!ChannelEngaged(c)) continue;
            if (c.SessionActive && c.Incoming) ++incoming[BaseCallsign(c.RemoteCallsign)];
            for (int j = i + 1; j < kChannels; ++j) {
                const Link& d = t.s.link(j);
                FUZZ_CHECK(!(d.SessionActive && c.SessionActive &&
                             SameCallsign(c.RemoteCallsign, d.RemoteCallsign) &&
                             SameCallsign(SessionLocalCall(c), SessionLocalCall(d))));
            }
        }
        for (const auto& [base, held] : incoming) FUZZ_CHECK(held <= kShare);
        for (const Bytes& kiss : t.carrier.written) {
            FUZZ_CHECK(kiss.size() >= 3 && kiss.front() == FEND && kiss[1] == 0x00 &&
                       kiss.back() == FEND);
            if (!ticked) CheckFrame(Unkiss(kiss), t.Time());
        }
        t.carrier.written.clear();
        ticked = false;
    }

    // Every frame written is AX.25; a DM follows the last to its source by a second.
    void CheckFrame(const Bytes& ax25, double at) {
        Ax25Frame f;
        FUZZ_CHECK(ParseAx25Frame(ax25, f));
        if (f.kind != FrameClass::U || (f.control & ~kPollFinal) != kDM) return;
        const auto last = lastDm.find(f.destination);
        if (last != lastDm.end()) FUZZ_CHECK(at - last->second >= kDmIntervalSeconds - 0.01);
        lastDm[f.destination] = at;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Fuzz fuzz;
    for (int steps = 0; !in.Done() && steps < 256; ++steps) {
        fuzz.Step(in);
        fuzz.Check();
        fuzz.t.out.Clear();
    }
    return 0;
}
