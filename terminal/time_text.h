// The clock's time as the monitor, the heard list and the session logs write
// it, the same digits the main window's clock shows.
#pragma once

#include <string>

#include "platform/clock.h"

// "HH:MM:SS".
std::string TimeOfDayText(const LocalDateTime& time);
// "YYYY-MM-DD HH:MM:SS".
std::string DateTimeText(const LocalDateTime& time);
// "YYYY-MM-DD".
std::string DateText(const LocalDateTime& time);
