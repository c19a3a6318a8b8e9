// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ClockLimits.h"
#include "platform/LocalTime.h"

#include <optional>
#include <string>
#include <string_view>

// Reads "YYYY-MM-DD HH:MM:SS" exactly (four-digit year, two digits for the rest); nothing for
// any other form or a field out of its range (month 13, hour 24, day 32...).
std::optional<platform::LocalTimeFields> ParseClockText(std::string_view text);
