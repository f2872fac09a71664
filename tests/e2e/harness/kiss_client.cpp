// Dire Wolf reads a new client's bytes only after its reader thread wakes (up
// to a second), so the readiness query is repeated until it is answered.
#include "harness/kiss_client.h"

#include <stdexcept>

namespace {
constexpr std::uint8_t kSetHardware = 0x06;
}  // namespace

KissClient::KissClient(std::uint16_t port, std::chrono::milliseconds readyWithin,
                       OnDataFrame onDataFrame)
    : onDataFrame_(std::move(onDataFrame)), tcp_(port, [this](const Bytes& b) {
          decoder_.Feed(b, [this](Bytes f) {
              if (onDataFrame_ && f.size() >= 2 && (f[0] & 0x0F) == 0)
                  onDataFrame_(Bytes(f.begin() + 1, f.end()));
              frames_.Push(std::move(f));
          });
      }) {
    const auto deadline = std::chrono::steady_clock::now() + readyWithin;
    const auto answered = [](const std::vector<Bytes>& fs) {
        for (const auto& f : fs)
            if (!f.empty() && (f[0] & 0x0F) == kSetHardware) return true;
        return false;
    };
    do {
        tcp_.Send(KissWrap(kSetHardware, ToBytes("TNC:")));
        if (frames_.WaitFor(answered, std::chrono::milliseconds(300))) return;
    } while (std::chrono::steady_clock::now() < deadline);
    throw std::runtime_error("KISS port " + std::to_string(port) + " never answered");
}

std::vector<Bytes> KissClient::DataFrames() const {
    std::vector<Bytes> out;
    for (const auto& f : frames_.Snapshot())
        if (f.size() >= 2 && (f[0] & 0x0F) == 0) out.emplace_back(f.begin() + 1, f.end());
    return out;
}

bool KissClient::WaitForDataFrame(const std::function<bool(const Bytes&)>& match,
                                  std::chrono::milliseconds timeout) const {
    return frames_.WaitFor(
        [&](const std::vector<Bytes>& fs) {
            for (const auto& f : fs)
                if (f.size() >= 2 && (f[0] & 0x0F) == 0 && match(Bytes(f.begin() + 1, f.end())))
                    return true;
            return false;
        },
        timeout);
}
