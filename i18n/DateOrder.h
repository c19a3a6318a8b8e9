// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The order a language writes a date's parts in: the camera's date reads day first in the
// European languages, year first in Japanese, Korean and Chinese. English keeps the month first,
// as American English does and as the program always showed it.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

DateOrder DateOrderOfLanguage(std::string_view languageName);
