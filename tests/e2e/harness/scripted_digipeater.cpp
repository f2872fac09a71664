// One thread serves the station behind (accept, then read), one writes the
// delayed repeats; frames B hears arrive on the KISS client's reader thread.
#include "harness/scripted_digipeater.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "harness/frame_description.h"

namespace {
constexpr std::uint8_t kSetHardware = 0x06;
constexpr std::uint8_t kRepeatedBit = 0x80;
}  // namespace

ScriptedDigipeater::ScriptedDigipeater(std::uint16_t kissPortB, std::string alias,
                                       std::chrono::milliseconds repeatAfter)
    : alias_(std::move(alias)), repeatAfter_(repeatAfter) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        listen(listen_, 1) < 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        throw std::runtime_error("the digipeater's KISS port could not open");
    port_ = ntohs(address.sin_port);
    b_ = std::make_unique<KissClient>(kissPortB, std::chrono::seconds(15),
                                      [this](const Bytes& ax25) { Heard(ax25); });
    server_ = std::thread([this] { Serve(); });
    scheduler_ = std::thread([this] { SendLater(); });
}

ScriptedDigipeater::~ScriptedDigipeater() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    due_.notify_all();
    scheduler_.join();
    server_.join();
    b_.reset();
    if (client_ >= 0) close(client_);
    close(listen_);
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

void ScriptedDigipeater::ToBehind(const Bytes& ax25) {
    std::lock_guard lock(mutex_);
    if (client_ < 0) return;
    const Bytes bytes = KissWrap(0x00, ax25);
    send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ScriptedDigipeater::FromBehind(const Bytes& kissBytes) {
    behindDecoder_.Feed(kissBytes, [&](Bytes f) {
        if (!f.empty() && (f[0] & 0x0F) == kSetHardware) {
            const Bytes answer = KissWrap(kSetHardware, ToBytes("SCRIPTED DIGIPEATER"));
            std::lock_guard lock(mutex_);
            send(client_, answer.data(), answer.size(), MSG_NOSIGNAL);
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

void ScriptedDigipeater::Serve() {
    const auto stopping = [&] {
        std::lock_guard lock(mutex_);
        return stop_;
    };
    pollfd p{listen_, POLLIN, 0};
    while (!stopping())
        if (poll(&p, 1, 50) > 0) break;
    if (stopping()) return;
    {
        std::lock_guard lock(mutex_);
        client_ = accept(listen_, nullptr, nullptr);
    }
    std::uint8_t buffer[4096];
    p = {client_, POLLIN, 0};
    while (!stopping()) {
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = recv(client_, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        FromBehind(Bytes(buffer, buffer + n));
    }
}
