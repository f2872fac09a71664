// The clock as the logic reads it through the station: the platform's clock,
// except while held for a batch of work, when each reading is taken from the
// platform once and kept. Reading the machine's local time costs a conversion,
// which a burst of received frames would otherwise pay once a frame.
#pragma once

#include <optional>

#include "platform/clock.h"

class HeldClock final : public Clock {
  public:
    explicit HeldClock(Clock& source) : m_source(&source) {}

    float Seconds() override;
    LocalDateTime Now() override;

  private:
    friend class ClockHold;

    Clock* m_source;
    int m_holds = 0;
    std::optional<float> m_timeOfDay;
    std::optional<LocalDateTime> m_now;
};

// Holds the clock while it lives; holds may nest.
class ClockHold {
  public:
    explicit ClockHold(HeldClock& clock) : m_clock(clock) { ++m_clock.m_holds; }
    ~ClockHold();
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

  private:
    HeldClock& m_clock;
};
