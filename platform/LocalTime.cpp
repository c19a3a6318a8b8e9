// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalTime.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace platform {

// Converts between local clock fields and a count of seconds, using the process's time zone
// through mktime and localtime_r. Going to seconds, fields are range-checked before the C library
// sees them; LocalTimeValue reports failure as an empty result, which MakeLocalTime turns into an
// exception. Going back, a time that can't be broken down gives an empty result, or the plain text
// "UTC" when only the zone is asked for.
std::optional<TimeValue> LocalTimeValue(const LocalTimeFields& fields) {
    const bool inRange = fields.year >= 1900 && fields.month >= 1 && fields.month <= 12 &&
                         fields.day >= 1 && fields.day <= 31 && fields.hour >= 0 &&
                         fields.hour <= 23 && fields.minute >= 0 && fields.minute <= 59 &&
                         fields.second >= 0 && fields.second <= 59;
    if (!inRange)
        return std::nullopt;
    std::tm broken{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    broken.tm_year = fields.year - 1900;
    broken.tm_mon = fields.month - 1;
    broken.tm_mday = fields.day;
    broken.tm_hour = fields.hour;
    broken.tm_min = fields.minute;
    broken.tm_sec = fields.second;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0
    // would put summer clock times an hour off.
    broken.tm_isdst = -1;
    // mktime answers -1 both for failure and for 1969-12-31 23:59:59 UTC; the fields it
    // normalises tell the two apart.
    broken.tm_wday = -1;
    const std::time_t result = std::mktime(&broken);
    if (result == static_cast<std::time_t>(-1) && broken.tm_wday == -1)
        return std::nullopt;
    return static_cast<TimeValue>(result);
}

TimeValue MakeLocalTime(const LocalTimeFields& fields) {
    const auto value = LocalTimeValue(fields);
    if (!value)
        throw TimeConversionError("clock fields no time value can hold");
    return *value;
}

std::optional<LocalTimeFields> BreakDownLocalTime(TimeValue time) {
    // Checked before the cast, since a time_t narrower than TimeValue would turn a large value
    // into a different time.
    if (time < std::numeric_limits<std::time_t>::min() ||
        time > std::numeric_limits<std::time_t>::max())
        return std::nullopt;
    const auto value = static_cast<std::time_t>(time);
    std::tm broken{};
    if (!::localtime_r(&value, &broken))
        return std::nullopt;
    // The C library counts years from 1900 and can reach years an int can't hold.
    if (broken.tm_year > std::numeric_limits<int>::max() - 1900)
        return std::nullopt;
    return LocalTimeFields{broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday,
                           broken.tm_hour,        broken.tm_min,     broken.tm_sec};
}

std::string LocalZoneName(TimeValue time) {
    const auto value = static_cast<std::time_t>(time);
    std::tm broken{};
    if (!::localtime_r(&value, &broken))
        return "UTC";
    const long offset = broken.tm_gmtoff;
    // The sign is taken off first, so hours and minutes both come out positive: an offset of
    // -12600 seconds gives 210 minutes, printed as UTC-03:30.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s, UTC%c%02ld:%02ld", broken.tm_zone ? broken.tm_zone : "",
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

TimeValue CurrentTime() {
    return static_cast<TimeValue>(std::time(nullptr));
}

} // namespace platform
