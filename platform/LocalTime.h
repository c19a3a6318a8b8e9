// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// Seconds since 1970-01-01 00:00:00 UTC.
using TimeValue = std::int64_t;

struct LocalTimeFields {
    int year = 0;   // e.g. 2014
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59
};

// Raised for clock fields that no time value can hold.
class TimeConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Builds a time value from local-time fields; the C library decides daylight saving.
// Year below 1900, month outside 1-12, day outside 1-31, hour above 23, minute or second above
// 59, negative fields and moments the C library can't convert raise TimeConversionError.
// A day past the month's end rolls over into the next month, as mktime does.
TimeValue MakeLocalTime(const LocalTimeFields& fields);
// The same without raising: nothing where MakeLocalTime raises TimeConversionError.
std::optional<TimeValue> LocalTimeValue(const LocalTimeFields& fields);

// Breaks a time value down into local time; nothing when the C library can't.
std::optional<LocalTimeFields> BreakDownLocalTime(TimeValue time);

// The local time zone in force at `time`, as its abbreviation and offset: "CET, UTC+01:00".
std::string LocalZoneName(TimeValue time);

// The PC clock now.
TimeValue CurrentTime();

} // namespace platform
