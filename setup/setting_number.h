// A number read from a stored setting's text: blanks around it are allowed,
// anything else after it makes the text no number at all, and so do "nan" and
// "inf", which no setting can hold; and the text a number is stored as.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text.h"
#include "platform/user_settings.h"

template <typename Number>
std::optional<Number> ParseSettingNumber(std::string_view text) {
    text = TrimBlanks(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The shortest text that reads back as the same number: "12", "10.5".
template <typename Number>
std::string SettingNumberText(Number value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, static_cast<std::size_t>(result.ptr - text));
}

// A stored number brought into [low, high]; the fallback when nothing is
// stored or the text is no number.
template <typename Number>
Number ReadSettingNumber(UserSettings& settings, std::string_view section, std::string_view key,
                         Number fallback, Number low, Number high) {
    const auto value = ParseSettingNumber<Number>(settings.Get(section, key, ""));
    return value ? std::clamp(*value, low, high) : fallback;
}
