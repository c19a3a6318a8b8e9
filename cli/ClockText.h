// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalTime.h"

#include <optional>
#include <string>
#include <string_view>

// Reads "YYYY-MM-DD HH:MM:SS" exactly (four-digit year, two digits for the rest); nothing for
// any other form or a field out of its range (month 13, hour 24, day 32...).
std::optional<platform::LocalTimeFields> ParseClockText(std::string_view text);

// Why the camera can't be set to this moment, or nothing when it can. The camera holds days from
// 1970-01-02 to 9999-12-31 (day 1970-01-01 is not a time value east of Greenwich); a day that
// its month does not have is refused, as is the one moment that reads back as a blank clock.
std::optional<std::string> UnholdableClock(const platform::LocalTimeFields& fields);

// "YYYY-MM-DD HH:MM:SS" of local-time fields.
std::string ClockText(const platform::LocalTimeFields& fields);
