// The stations heard on the channel, the most recently heard first: for each,
// how many frames it sent, when it was last heard, to whom and by which
// digipeaters. The list holds kMaxStations; the one heard longest ago leaves
// to make room. It reads and writes itself as text, one station a line, so it
// outlives the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/heard_frame.h"
#include "platform/clock.h"

struct HeardStation {
    std::string callsign;
    long frames = 0;
    LocalDateTime lastHeard;
    std::string lastDestination;
    std::string path;  // of the last frame, as PathText writes it
};

class HeardList {
  public:
    static constexpr std::size_t kMaxStations = 200;

    // A frame whose source is no callsign is left out.
    void Record(const HeardFrame& frame, const LocalDateTime& when);
    const std::vector<HeardStation>& Stations() const { return m_stations; }

    std::string SavedText() const;
    // Replaces the list with the saved one; lines that do not read, or whose
    // station is no callsign in its canonical form, are skipped.
    void Load(std::string_view saved);

    // Called after every change, for a window that shows the list.
    void SetListener(std::function<void()> listener) { m_listener = std::move(listener); }

  private:
    // The station's entry at the front, a new one if it was not heard before.
    HeardStation& MoveToFront(std::string callsign);

    std::vector<HeardStation> m_stations;
    std::function<void()> m_listener;
};
