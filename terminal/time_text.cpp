#include "terminal/time_text.h"

#include <cstdio>

std::string TimeOfDayText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string DateText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string DateTimeText(const LocalDateTime& t) { return DateText(t) + " " + TimeOfDayText(t); }
