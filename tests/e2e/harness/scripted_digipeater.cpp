// The station behind is read on its port's thread, one thread writes the
// delayed repeats; frames B hears arrive on the KISS client's reader thread.
#include "harness/scripted_digipeater.h"

#include "harness/frame_description.h"

namespace {
constexpr std::uint8_t kSetHardware = 0x06;
constexpr std::uint8_t kRepeatedBit = 0x80;
}  // namespace

ScriptedDigipeater::ScriptedDigipeater(std::uint16_t kissPortB, std::string alias,
                                       std::chrono::milliseconds repeatAfter)
    : alias_(std::move(alias)),
      repeatAfter_(repeatAfter),
      behind_([this](const Bytes& bytes) { FromBehind(bytes); }) {
    b_ = std::make_unique<KissClient>(kissPortB, std::chrono::seconds(15),
                                      [this](const Bytes& ax25) { Heard(ax25); });
    scheduler_ = std::thread([this] { SendLater(); });
}

ScriptedDigipeater::~ScriptedDigipeater() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    due_.notify_all();
    scheduler_.join();
    behind_.Stop();
    b_.reset();
}

int ScriptedDigipeater::RepeatedCount() const {
    std::lock_guard lock(mutex_);
    return repeated_;
}

// Digipeaters follow the source until an address with its extension bit set.
bool ScriptedDigipeater::Repeat(Bytes& ax25) {
    for (std::size_t at = 14; at + 7 <= ax25.size() && (ax25[at - 1] & 0x01) == 0; at += 7) {
        if (ax25[at + 6] & kRepeatedBit) continue;
        if (AddressAt(ax25, at) != alias_) return false;
        ax25[at + 6] |= kRepeatedBit;
        std::lock_guard lock(mutex_);
        ++repeated_;
        return true;
    }
    return false;
}

void ScriptedDigipeater::Heard(const Bytes& ax25) {
    ToBehind(ax25);
    Bytes copy = ax25;
    if (!Repeat(copy)) return;
    b_->SendData(copy);
    ToBehind(copy);
}

void ScriptedDigipeater::ToBehind(const Bytes& ax25) { behind_.Send(KissWrap(0x00, ax25)); }

void ScriptedDigipeater::FromBehind(const Bytes& kissBytes) {
    behindDecoder_.Feed(kissBytes, [&](Bytes f) {
        if (!f.empty() && (f[0] & 0x0F) == kSetHardware) {
            behind_.Send(KissWrap(kSetHardware, ToBytes("SCRIPTED DIGIPEATER")));
            return;
        }
        if (f.size() < 2 || (f[0] & 0x0F) != 0) return;
        Bytes ax25(f.begin() + 1, f.end());
        b_->SendData(ax25);
        if (!Repeat(ax25)) return;
        {
            std::lock_guard lock(mutex_);
            later_.emplace_back(std::chrono::steady_clock::now() + repeatAfter_, ax25);
        }
        due_.notify_all();
    });
}

void ScriptedDigipeater::SendLater() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (later_.empty()) {
            due_.wait(lock);
            continue;
        }
        if (due_.wait_until(lock, later_.front().first, [&] { return stop_; })) break;
        if (std::chrono::steady_clock::now() < later_.front().first) continue;
        const Bytes ax25 = std::move(later_.front().second);
        later_.pop_front();
        lock.unlock();
        b_->SendData(ax25);
        lock.lock();
    }
}
