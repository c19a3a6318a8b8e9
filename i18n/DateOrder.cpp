// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/DateOrder.h"

// Names must match exactly, case included, as DesktopLanguage spells them; an empty or unknown
// name falls through to month first, like English.
DateOrder DateOrderOfLanguage(std::string_view languageName) {
    if (languageName == "French" || languageName == "German" || languageName == "Italian" ||
        languageName == "Spanish")
        return DateOrder::DayMonthYear;
    if (languageName == "Japanese" || languageName == "Korean" ||
        languageName == "Simplified Chinese" || languageName == "Traditional Chinese")
        return DateOrder::YearMonthDay;
    return DateOrder::MonthDayYear;
}
