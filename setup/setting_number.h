// A number read from a stored setting's text: blanks around it are allowed,
// anything else after it makes the text no number at all.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/text.h"

template <typename Number>
std::optional<Number> ParseSettingNumber(std::string_view text) {
    text = TrimBlanks(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
