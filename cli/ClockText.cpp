// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ClockText.h"

#include <cstdio>

namespace {

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t digits) {
    if (pos + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + digits; ++i) {
        // Signs and spaces are refused too, so "+5" is no number here.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` indexes the table and must be 1 to 12; ParseClockText lets no other month through.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<platform::LocalTimeFields> ParseClockText(std::string_view text) {
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size())
        return std::nullopt;
    // A '0' in the shape only marks a digit's place, which Digits checks later; the dashes, the
    // space and the colons must match exactly.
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
    // The day is held only to 31 here, so "2023-02-30" parses and is left to UnholdableClock,
    // which can tell the user why it is refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    return platform::LocalTimeFields{*year, *month, *day, *hour, *minute, *second};
}

std::optional<std::string> UnholdableClock(const platform::LocalTimeFields& fields) {
    // The first 10 characters are the date, as in "2023-02-30".
    if (fields.day > DaysInMonth(fields.year, fields.month))
        return ClockText(fields).substr(0, 10) + " is not a day of the calendar";
    // The whole first day of 1970 is refused, whatever its time.
    if (fields.year < 1970 || (fields.year == 1970 && fields.month == 1 && fields.day == 1))
        return "the camera's clock starts on 1970-01-02";
    // Fields 7 to 12 all 1 mean "never set": the camera would read 12:00:00 instead.
    if (fields.year == 1971 && fields.month == 1 && fields.day == 1 && fields.hour == 1 &&
        fields.minute == 1 && fields.second == 1)
        return "1971-01-01 01:01:01 is how the camera marks a clock that was never set";
    return std::nullopt;
}

// Pads with zeros to the shape ParseClockText demands, so fields that came from there read back
// unchanged: 5 March 2024 at 7:08:09 gives "2024-03-05 07:08:09".
std::string ClockText(const platform::LocalTimeFields& fields) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields.year, fields.month,
                  fields.day, fields.hour, fields.minute, fields.second);
    return text;
}
