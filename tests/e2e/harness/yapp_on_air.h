// A YAPP transfer on the air at 1200 baud: the file each test sends and how
// long a transfer may take. 20 kB take about four minutes: one I-frame of at
// most 128 bytes is outstanding at a time, each waiting for its RR.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "station/station.h"
#include "support/fakes.h"
#include "support/random_bytes.h"

constexpr std::size_t kYappFileBytes = 20000;
constexpr std::chrono::seconds kYappTransferTimeout{360};

inline std::string YappFileContent() { return RandomBytes(kYappFileBytes, 20); }

// The station's transfer is over (complete or ended), in either direction.
inline bool YappFinished(const Station& s, const RecordingOutput&) {
    return s.yapp(0).YappMode == 0;
}
