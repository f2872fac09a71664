// AGW frames: a 36-byte little-endian header (port, kind, PID, two 10-byte
// NUL-padded callsigns, data length) followed by the data.
#include "harness/agw_client.h"

#include <stdexcept>

namespace {
constexpr std::size_t kHeader = 36;

std::string Call(const Bytes& b, std::size_t at) {
    std::string s;
    for (std::size_t i = at; i < at + 10 && b[i] != 0; ++i) s += static_cast<char>(b[i]);
    return s;
}

void PutCall(Bytes& b, std::size_t at, const std::string& call) {
    for (std::size_t i = 0; i < call.size() && i < 9; ++i) b[at + i] = call[i];
}

int CountOf(const std::vector<AgwFrame>& frames, char kind) {
    int n = 0;
    for (const auto& f : frames) n += f.kind == kind;
    return n;
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool IsDataFrom(const AgwFrame& f, const std::string& from) {
    return f.kind == 'D' && (from.empty() || f.from == from);
}
}  // namespace

Bytes EncodeAgw(const AgwFrame& f) {
    Bytes b(kHeader, 0);
    b[0] = f.port;
    b[4] = static_cast<std::uint8_t>(f.kind);
    b[6] = f.pid;
    PutCall(b, 8, f.from);
    PutCall(b, 18, f.to);
    const auto n = static_cast<std::uint32_t>(f.data.size());
    for (int i = 0; i < 4; ++i) b[28 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    b.insert(b.end(), f.data.begin(), f.data.end());
    return b;
}

AgwClient::AgwClient(std::uint16_t port, Timeout readyWithin)
    : tcp_(port, [this](const Bytes& b) { Feed(b); }) {
    const auto deadline = std::chrono::steady_clock::now() + readyWithin;
    do {
        Send('R', "", "");
        if (WaitCount('R', 1, std::chrono::milliseconds(300))) return;
    } while (std::chrono::steady_clock::now() < deadline);
    throw std::runtime_error("AGW port " + std::to_string(port) + " never answered");
}

void AgwClient::Send(char kind, const std::string& from, const std::string& to, const Bytes& data,
                     std::uint8_t pid) {
    tcp_.Send(EncodeAgw({0, kind, pid, from, to, data}));
}

void AgwClient::Feed(const Bytes& bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (pending_.size() >= kHeader) {
        const std::size_t length = Le32(pending_, 28);
        if (pending_.size() < kHeader + length) return;
        AgwFrame f{pending_[0],
                   static_cast<char>(pending_[4]),
                   pending_[6],
                   Call(pending_, 8),
                   Call(pending_, 18),
                   Bytes(pending_.begin() + kHeader, pending_.begin() + kHeader + length)};
        pending_.erase(pending_.begin(), pending_.begin() + kHeader + length);
        frames_.Push(std::move(f));
    }
}

void AgwClient::Register(const std::string& call) {
    const int before = Count('X');
    Send('X', call, "");
    if (!WaitCount('X', before + 1, std::chrono::seconds(5)))
        throw std::runtime_error("AGW registration of " + call + " not answered");
    const auto frames = frames_.Snapshot();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->kind == 'X') {
            if (it->data.empty() || it->data[0] != 1)
                throw std::runtime_error("AGW refused to register " + call);
            return;
        }
}

void AgwClient::SendRaw(const Bytes& ax25) {
    Bytes data{0};  // the radio port
    data.insert(data.end(), ax25.begin(), ax25.end());
    Send('K', "", "", data);
}

int AgwClient::Outstanding(const std::string& from, const std::string& to, Timeout timeout) {
    const int before = Count('Y');
    Send('Y', from, to);
    if (!WaitCount('Y', before + 1, timeout)) return -1;
    const auto frames = frames_.Snapshot();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->kind == 'Y' && it->data.size() >= 4) return static_cast<int>(Le32(it->data, 0));
    return -1;
}

int AgwClient::Count(char kind) const { return CountOf(frames_.Snapshot(), kind); }

bool AgwClient::WaitCount(char kind, int count, Timeout timeout) const {
    return frames_.WaitFor(
        [&](const std::vector<AgwFrame>& fs) { return CountOf(fs, kind) >= count; }, timeout);
}

bool AgwClient::WaitConnectNotices(int count, Timeout timeout) const {
    return WaitCount('C', count, timeout);
}

bool AgwClient::WaitDisconnectNotices(int count, Timeout timeout) const {
    return WaitCount('d', count, timeout);
}

std::string AgwClient::ReceivedText(const std::string& from) const {
    std::string text;
    for (const auto& f : frames_.Snapshot())
        if (IsDataFrom(f, from)) text += f.Text();
    return text;
}

bool AgwClient::WaitReceivedText(std::size_t length, Timeout timeout,
                                 const std::string& from) const {
    return frames_.WaitFor(
        [&](const std::vector<AgwFrame>& fs) {
            std::size_t n = 0;
            for (const auto& f : fs) n += IsDataFrom(f, from) ? f.data.size() : 0;
            return n >= length;
        },
        timeout);
}

std::vector<Bytes> AgwClient::RawFrames() const {
    std::vector<Bytes> out;
    for (const auto& f : frames_.Snapshot())
        if (f.kind == 'K' && !f.data.empty()) out.emplace_back(f.data.begin() + 1, f.data.end());
    return out;
}

bool AgwClient::WaitFrame(char kind, const std::function<bool(const AgwFrame&)>& match,
                          Timeout timeout) const {
    return frames_.WaitFor(
        [&](const std::vector<AgwFrame>& fs) {
            for (const auto& f : fs)
                if (f.kind == kind && match(f)) return true;
            return false;
        },
        timeout);
}
