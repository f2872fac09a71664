// The carrier is the station's only way out, so every frame the station sends
// passes through it and is logged there; heard frames are logged as the bytes
// arrive, before the station handles them.
#include "harness/headless_station.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

#include "harness/frame_description.h"
#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "station/station_tick.h"

namespace {
constexpr auto kTickPeriod = std::chrono::milliseconds(100);
constexpr std::uint8_t kSetHardware = 0x06;
}  // namespace

std::string AsShown(const std::string& sent) {
    std::string shown;
    for (const char c : sent) shown += c == '\r' ? std::string("\r\n") : std::string(1, c);
    return shown;
}

class HeadlessStation::Carrier final : public KissCarrier {
  public:
    explicit Carrier(HeadlessStation& owner) : owner_(owner) {}
    bool IsTcpConnected() const override { return owner_.tcp_ && owner_.tcp_->IsOpen(); }
    bool IsSerialOpen() const override { return false; }
    void KISS_SendBytes(const Bytes& bytes) override {
        owner_.Record('>', bytes, owner_.sentDecoder_);
        owner_.tcp_->Send(bytes);
    }
    int SerialBytesWaiting() const override { return 0; }
    Bytes ReadSerialBytes() override { return {}; }

  private:
    HeadlessStation& owner_;
};

HeadlessStation::HeadlessStation(std::uint16_t kissPort, const std::string& myCallsign,
                                 std::filesystem::path programFolder, ProgressView* progress)
    : carrier_(std::make_unique<Carrier>(*this)),
      station_(Platform{&output_, nullptr, carrier_.get(), progress, nullptr, &settings},
               std::move(programFolder)) {
    std::unique_lock lock(mutex_);
    InitLinks(station_.links);
    station_.links.MyCallsign = myCallsign;
    station_.links.transport = Transport::Tcp;
    station_.tcpLink.On = true;
    tcp_ = std::make_unique<TcpConnection>(kissPort, [this](const Bytes& b) { Receive(b); });
    // Interop: Dire Wolf reads a new client only when its reader thread wakes,
    // up to a second later; its answer to a hardware query shows it reads.
    for (int tries = 0; !readyAnswered_; ++tries) {
        if (tries == 50) throw std::runtime_error("Dire Wolf never read the station's KISS port");
        tcp_->Send(KissWrap(kSetHardware, ToBytes("TNC:")));
        changed_.wait_for(lock, std::chrono::milliseconds(300), [&] { return readyAnswered_; });
    }
    ticker_ = std::thread([this] { Tick(); });
}

HeadlessStation::~HeadlessStation() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    ticker_.join();
    tcp_.reset();
}

void HeadlessStation::Receive(const Bytes& bytes) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;  // the connection is going: nothing may write to it
        Record('<', bytes, heardDecoder_);
        ReceiveKissBytes(station_.links, bytes);
    }
    changed_.notify_all();
}

void HeadlessStation::Record(char direction, const Bytes& kissBytes, KissDecoder& decoder) {
    const double at =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    decoder.Feed(kissBytes, [&](Bytes f) {
        if (f.size() >= 2 && (f[0] & 0x0F) == 0)
            log_.push_back({at, direction, Bytes(f.begin() + 1, f.end())});
        else if (!f.empty() && (f[0] & 0x0F) == kSetHardware)
            readyAnswered_ = true;
    });
}

void HeadlessStation::Tick() {
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        next += kTickPeriod;
        if (changed_.wait_until(lock, next, [&] { return stop_; })) break;
        ServiceTick(station_);
        changed_.notify_all();
    }
}

void HeadlessStation::With(const std::function<void(Station&)>& fn) {
    {
        std::lock_guard lock(mutex_);
        fn(station_);
    }
    changed_.notify_all();
}

bool HeadlessStation::WaitUntil(const Condition& holds, Timeout timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return holds(station_, output_); });
}

void HeadlessStation::Call(const std::string& remote) {
    With([&](Station& s) {
        s.link(0).RemoteCallsign = remote;
        ConnectToRemote(s.links, s.link(0));
    });
}

void HeadlessStation::Send(const std::string& text) {
    With([&](Station& s) {
        QueueTxText(s.links, s.link(0), text);
        ServiceTxQueue(s.links, s.link(0));
    });
}

void HeadlessStation::Disconnect() {
    With([](Station& s) { DisconnectTerminal(s.links, s.link(0)); });
}

bool HeadlessStation::Connected() {
    std::lock_guard lock(mutex_);
    return station_.link(0).SessionActive;
}

bool HeadlessStation::WaitConnected(Timeout timeout) {
    return WaitUntil(
        [](const Station& s, const RecordingOutput&) { return s.link(0).SessionActive; }, timeout);
}

bool HeadlessStation::WaitDisconnected(Timeout timeout) {
    return WaitUntil(
        [](const Station& s, const RecordingOutput&) {
            return !s.link(0).SessionActive && !s.link(0).ConnectPending &&
                   !s.link(0).DisconnectPending;
        },
        timeout);
}

std::string HeadlessStation::ReceivedText() {
    std::lock_guard lock(mutex_);
    return output_.All("received");
}

bool HeadlessStation::WaitReceivedText(std::size_t length, Timeout timeout) {
    return WaitUntil(
        [&](const Station&, const RecordingOutput& out) {
            return out.All("received").size() >= length;
        },
        timeout);
}

std::string HeadlessStation::ConverseText() {
    std::lock_guard lock(mutex_);
    return output_.All("converse");
}

std::string HeadlessStation::Transcript() {
    std::lock_guard lock(mutex_);
    std::string text;
    char at[16];
    for (const auto& l : log_) {
        std::snprintf(at, sizeof at, "%8.3f ", l.at);
        text += at + std::string(1, l.direction) + " " + DescribeFrame(l.ax25) + "\n";
    }
    return text;
}

std::string HeadlessStation::FailureReport() {
    return "Frames at the station (> sent, < heard):\n" + Transcript() + "Converse pane:\n" +
           ConverseText() + "\n";
}

int HeadlessStation::CountFrames(const std::string& entry) {
    return static_cast<int>(TimesOf(entry).size());
}

std::vector<double> HeadlessStation::TimesOf(const std::string& entry) {
    const std::regex described(entry);
    std::lock_guard lock(mutex_);
    std::vector<double> times;
    for (const auto& l : log_)
        if (std::regex_search(std::string(1, l.direction) + " " + DescribeFrame(l.ax25), described,
                              std::regex_constants::match_continuous))
            times.push_back(l.at);
    return times;
}

std::vector<Bytes> HeadlessStation::Frames(char direction) {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> frames;
    for (const auto& l : log_)
        if (l.direction == direction) frames.push_back(l.ax25);
    return frames;
}
