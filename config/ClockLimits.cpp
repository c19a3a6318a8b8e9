// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ClockLimits.h"

#include <cstdio>

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<std::string> UnholdableClock(const platform::LocalTimeFields& fields) {
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > DaysInMonth(fields.year, fields.month))
        return ClockText(fields).substr(0, 10) + " is not a day of the calendar";
    if (fields.year < 1970 || (fields.year == 1970 && fields.month == 1 && fields.day == 1))
        return "the camera's clock starts on 1970-01-02";
    if (fields.year > 9999)
        return "the camera's clock ends on 9999-12-31";
    // Fields 7 to 12 all 1 mean "never set": the camera would read 12:00:00 instead.
    if (fields.year == 1971 && fields.month == 1 && fields.day == 1 && fields.hour == 1 &&
        fields.minute == 1 && fields.second == 1)
        return "1971-01-01 01:01:01 is how the camera marks a clock that was never set";
    return std::nullopt;
}

std::optional<std::string> RefusedClock(platform::TimeValue time, platform::TimeValue date) {
    const auto day = platform::breakDownLocalTime(date);
    const auto moment = platform::breakDownLocalTime(time);
    if (!day || !moment)
        return "can't set the camera clock: the time is not one of the local calendar";
    platform::LocalTimeFields fields = *day;
    fields.hour = moment->hour;
    fields.minute = moment->minute;
    fields.second = moment->second;
    if (const auto why = UnholdableClock(fields))
        return ClockRefusal(fields, *why);
    return std::nullopt;
}

std::string ClockRefusal(const platform::LocalTimeFields& fields, const std::string& why) {
    return "can't set the camera clock to " + ClockText(fields) + ": " + why;
}

std::string ClockText(const platform::LocalTimeFields& fields) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields.year, fields.month,
                  fields.day, fields.hour, fields.minute, fields.second);
    return text;
}
