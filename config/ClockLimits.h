// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalTime.h"

#include <optional>
#include <string>

// What the camera's clock can hold, the one rule for every writer of it: the command line's
// `clock set` and `clock sync`, the date dialog's Ok and its Sync With PC.

// Why the camera can't be set to this moment, or nothing when it can. The camera holds days from
// 1970-01-02 to 9999-12-31 (day 1970-01-01 is not a time value east of Greenwich); a day that
// its month does not have is refused, as is the one moment that reads back as a blank clock.
std::optional<std::string> UnholdableClock(const platform::LocalTimeFields& fields);

// The sentence a writer refuses a clock write with, or nothing when the camera can hold it. The
// camera is given the day of `date` and the hour, minute and second of `time`, in local time.
std::optional<std::string> RefusedClock(platform::TimeValue time, platform::TimeValue date);

// The same refusal in the current language when its file has the text, else in the English of
// RefusedClock: what the window shows.
std::optional<std::string> RefusedClockText(platform::TimeValue time, platform::TimeValue date);

// The sentence for a moment the camera can't hold, `why` as UnholdableClock gives it.
std::string ClockRefusal(const platform::LocalTimeFields& fields, const std::string& why);

// "YYYY-MM-DD HH:MM:SS" of local-time fields.
std::string ClockText(const platform::LocalTimeFields& fields);
