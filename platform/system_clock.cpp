// The machine's clocks, read with the C++ and C libraries so the logic needs no Qt.
#include <cmath>
#include <ctime>

#include "platform/clock.h"

SystemClock::SystemClock()
    : SystemClock(&std::chrono::steady_clock::now, &std::chrono::system_clock::now) {}

SystemClock::SystemClock(Steady steady, Wall wall)
    : m_steady(std::move(steady)), m_wall(std::move(wall)) {}

float SystemClock::Seconds() {
    using namespace std::chrono;
    const double seconds = duration<double>(m_steady().time_since_epoch()).count();
    return static_cast<float>(std::fmod(seconds, 86400.0));
}

LocalDateTime SystemClock::Now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(m_wall());
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}
