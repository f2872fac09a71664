#include "support/plain_station.h"

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"

namespace {
constexpr std::size_t kControlAt = kAddressLength;
constexpr std::size_t kInfoAt = kAddressLength + 2;

bool IsCommand(const Bytes& frame) { return (frame[6] & 0x80) != 0; }
}  // namespace

PlainStation::PlainStation(std::string call, std::string remote, int window, double t1Seconds)
    : call_(std::move(call)), remote_(std::move(remote)), window_(window), t1_(t1Seconds) {}

void PlainStation::Hear(const Bytes& ax25, double now) {
    now_ = now;
    if (ax25.size() <= kControlAt) return;
    const std::uint8_t control = ax25[kControlAt];
    if ((control & 0x01) == 0)
        return TakeI(control, Bytes(ax25.begin() + std::min(kInfoAt, ax25.size()), ax25.end()));
    if ((control & 0x03) == 0x01) return TakeS(control, IsCommand(ax25));
    if ((control & ~kPollFinal) == kSABM) {
        connected = true;
        vs_ = vr_ = va_ = 0;
        Write(Marking::Response, kUA | (control & kPollFinal));
    } else if ((control & ~kPollFinal) == kDISC) {
        connected = false;
        Write(Marking::Response, kUA | (control & kPollFinal));
    }
}

void PlainStation::Tick(double now) {
    now_ = now;
    if (!t1Running_ || now - t1Start_ < t1_) return;
    ++polls;
    recovering_ = true;
    t1Start_ = now;
    Write(Marking::Command, SControl(kRR, vr_, true));
}

void PlainStation::Send(const Bytes& info) {
    queue_.push_back(info);
    SendWhileWindowOpen();
}

void PlainStation::TakeI(std::uint8_t control, const Bytes& info) {
    Acknowledged(control >> 5);
    const bool poll = (control & kPollFinal) != 0;
    const int sentBefore = vs_;
    if (((control >> 1) & 7) == vr_) {
        vr_ = (vr_ + 1) % 8;
        if (onInfo) onInfo(info);
    }
    SendWhileWindowOpen();
    // An I-frame that went carries the acknowledgement.
    if (poll || vs_ == sentBefore) Write(Marking::Response, SControl(kRR, vr_, poll));
}

void PlainStation::TakeS(std::uint8_t control, bool command) {
    const int nr = control >> 5;
    const bool pollFinal = (control & kPollFinal) != 0;
    Acknowledged(nr);
    if (command && pollFinal) Write(Marking::Response, SControl(kRR, vr_, true));
    if ((control & 0x0F) == kREJ || (!command && pollFinal && recovering_)) {
        recovering_ = false;
        ResendKept();
    }
    SendWhileWindowOpen();
}

void PlainStation::Acknowledged(int nr) {
    if ((nr - va_ + 8) % 8 > static_cast<int>(kept_.size())) return;
    for (; va_ != nr; va_ = (va_ + 1) % 8) {
        kept_.pop_front();
        t1Start_ = now_;
    }
    t1Running_ = !kept_.empty();
}

// What is kept starts at the N(R) just taken.
void PlainStation::ResendKept() {
    for (const Kept& k : kept_) WriteI(k.ns, k.info);
    if (!kept_.empty()) t1Start_ = now_;
}

void PlainStation::SendWhileWindowOpen() {
    while (connected && !queue_.empty() && static_cast<int>(kept_.size()) < window_ &&
           !recovering_) {
        kept_.push_back({vs_, queue_.front()});
        queue_.pop_front();
        WriteI(vs_, kept_.back().info);
        vs_ = (vs_ + 1) % 8;
        if (!t1Running_) t1Start_ = now_;
        t1Running_ = true;
    }
}

void PlainStation::Write(Marking marking, std::uint8_t control) {
    written.push_back(Kiss(Ax25(remote_, call_, marking, control)));
}

void PlainStation::WriteI(int ns, const Bytes& info) {
    written.push_back(Kiss(Ax25(remote_, call_, Marking::Command, IControl(vr_, ns), kPidNoLayer3,
                                std::string(info.begin(), info.end()))));
}
