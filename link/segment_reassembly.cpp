#include "link/segment_reassembly.h"

namespace {
constexpr std::uint8_t kFirstSegment = 0x80;
constexpr std::uint8_t kFollowingMask = 0x7F;
}  // namespace

std::optional<WholeInformation> SegmentReassembly::Take(std::uint8_t pid, const Bytes& info) {
    if (pid != kPidSegment) {
        gathered_.reset();
        return WholeInformation{pid, info};
    }
    if (info.empty()) return std::nullopt;
    const bool first = (info[0] & kFirstSegment) != 0;
    const int following = info[0] & kFollowingMask;
    if (first) {
        // A first segment in the middle of another data starts it afresh: the
        // rest of the old one is not coming.
        gathered_.reset();
        if (info.size() < 2) return std::nullopt;
        gathered_ = WholeInformation{info[1], Bytes(info.begin() + 2, info.end())};
    } else {
        if (!gathered_ || following != following_ - 1) {
            gathered_.reset();
            return std::nullopt;
        }
        gathered_->info.insert(gathered_->info.end(), info.begin() + 1, info.end());
    }
    following_ = following;
    if (following_ > 0) return std::nullopt;
    std::optional<WholeInformation> whole = std::move(gathered_);
    gathered_.reset();
    return whole;
}
