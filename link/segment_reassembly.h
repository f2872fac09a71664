// Segmented information (the AX.25 2.2 segmenter, PID 0x08): a 2.2 peer
// splits data longer than its N1 over consecutive I-frames. Each segment's
// first byte has bit 7 set on the first segment and counts in bits 0-6 the
// segments still to follow; the first segment's second byte is the data's own
// PID. Put back together, the data goes on as if one frame had carried it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/bytes.h"

inline constexpr std::uint8_t kPidSegment = 0x08;

struct WholeInformation {
    std::uint8_t pid = 0;
    Bytes info;
};

class SegmentReassembly {
  public:
    // The information of the next I-frame taken in sequence. Returns the whole
    // data once its last segment is in, and any other frame as it is. A
    // segment that does not follow the last one's count ends the gathering
    // and is dropped with it, as is a gathering that a plain frame interrupts.
    std::optional<WholeInformation> Take(std::uint8_t pid, const Bytes& info);
    void Reset() { gathered_.reset(); }

  private:
    std::optional<WholeInformation> gathered_;
    int following_ = 0;  // segments still to come after the last one taken
};
