#include "platform/held_clock.h"

float HeldClock::Seconds() {
    if (m_holds == 0) return m_source->Seconds();
    if (!m_timeOfDay) m_timeOfDay = m_source->Seconds();
    return *m_timeOfDay;
}

LocalDateTime HeldClock::Now() {
    if (m_holds == 0) return m_source->Now();
    if (!m_now) m_now = m_source->Now();
    return *m_now;
}

ClockHold::~ClockHold() {
    if (--m_clock.m_holds > 0) return;
    m_clock.m_timeOfDay.reset();
    m_clock.m_now.reset();
}
