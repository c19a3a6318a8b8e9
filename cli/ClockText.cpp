// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ClockText.h"

namespace {

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t digits) {
    // Keeps the loop below from reading past the end of the text.
    if (pos + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<platform::LocalTimeFields> ParseClockText(std::string_view text) {
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size())
        return std::nullopt;
    // A "0" in the shape marks a place for a digit, which Digits checks later; any other character
    // must match exactly.
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] != '0' && text[i] != shape[i])
            return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Fields are checked one by one without regard to the month's length: 2023-02-31 passes here,
    // 2023-04-32 does not. Digits yields no negative number, so hour, minute and second need only
    // an upper bound.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    return platform::LocalTimeFields{*year, *month, *day, *hour, *minute, *second};
}
