#include "terminal/time_text.h"

#include <cstdio>

namespace {
void PutTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}
}  // namespace

// Put together by hand: a monitor with time stamps writes one for every frame.
std::string TimeOfDayText(const LocalDateTime& t) {
    std::string text = "00:00:00";
    PutTwoDigits(&text[0], t.hour);
    PutTwoDigits(&text[3], t.minute);
    PutTwoDigits(&text[6], t.second);
    return text;
}

std::string DateText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string DateTimeText(const LocalDateTime& t) { return DateText(t) + " " + TimeOfDayText(t); }
