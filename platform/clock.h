// The clock: seconds on a monotonic clock folded into a day, in a 32-bit float
// (every time-out and period goes through ElapsedSeconds, which unfolds them),
// and the calendar date and time for texts that show it. A change of the
// machine's wall clock (daylight saving, the operator setting it) moves the
// date and time shown but no time-out.
#pragma once

#include <chrono>
#include <functional>

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 6;  // 0 = Sunday .. 6 = Saturday
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual float Seconds() = 0;
    virtual LocalDateTime Now() = 0;
};

// The machine's monotonic clock and its local wall-clock time.
class SystemClock final : public Clock {
  public:
    using Steady = std::function<std::chrono::steady_clock::time_point()>;
    using Wall = std::function<std::chrono::system_clock::time_point()>;
    SystemClock();
    // The two clocks read, for a test that moves them apart.
    SystemClock(Steady steady, Wall wall);

    float Seconds() override;
    LocalDateTime Now() override;

  private:
    Steady m_steady;
    Wall m_wall;
};
