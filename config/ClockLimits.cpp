// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ClockLimits.h"

#include "i18n/TextLookup.h"

#include <cstdio>
#include <string_view>

namespace {

// Decides whether a moment fits the camera's clock and words the refusal when it does not. A
// single check on local-time fields yields a problem code, and both the English and the translated
// sentence are built from that code, so they agree on which moments are refused. Callers holding
// time values go through a step that breaks them down and merges them before the check; callers
// holding fields reach it directly.
enum class ClockProblem { NotLocal, NotADay, BeforeFirstDay, AfterLastDay, NeverSetMark };

// Keeps the merged moment beside the problem so that the sentence can quote it. For NotLocal there
// is no such moment and the fields hold no real clock.
struct ClockRefusalReason {
    ClockProblem problem;
    platform::LocalTimeFields fields;
};

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` indexes the table unchecked, so it must already be 1 to 12.
int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Tests run in order and the first match names the problem. Hour, minute and second are looked at
// only for the never-set mark; their ranges are not checked.
std::optional<ClockProblem> UnholdableClockProblem(const platform::LocalTimeFields& fields) {
    // The month tests come first because `||` stops there, which keeps month 0 or 13 away from the
    // table in DaysInMonth. 2023-02-29 is refused here, since 29 > 28, while 2024-02-29 passes.
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > DaysInMonth(fields.year, fields.month))
        return ClockProblem::NotADay;
    // The whole of 1970-01-01 is refused whatever the hour; 1970-01-02 00:00:00 is the first
    // moment accepted.
    if (fields.year < 1970 || (fields.year == 1970 && fields.month == 1 && fields.day == 1))
        return ClockProblem::BeforeFirstDay;
    if (fields.year > 9999)
        return ClockProblem::AfterLastDay;
    // Fields 7 to 12 all 1 mean "never set": the camera would read 12:00:00 instead.
    if (fields.year == 1971 && fields.month == 1 && fields.day == 1 && fields.hour == 1 &&
        fields.minute == 1 && fields.second == 1)
        return ClockProblem::NeverSetMark;
    return std::nullopt;
}

std::string WhyInEnglish(ClockProblem problem, const platform::LocalTimeFields& fields) {
    switch (problem) {
    case ClockProblem::NotADay:
        return ClockText(fields).substr(0, 10) + " is not a day of the calendar";
    case ClockProblem::BeforeFirstDay:
        return "the camera's clock starts on 1970-01-02";
    case ClockProblem::AfterLastDay:
        return "the camera's clock ends on 9999-12-31";
    case ClockProblem::NeverSetMark:
        return "1971-01-01 01:01:01 is how the camera marks a clock that was never set";
    case ClockProblem::NotLocal:
        break;
    }
    return "the time is not one of the local calendar";
}

// Checks the moment that would really be written, not either argument alone: a `date` of
// 2024-05-10 08:00:00 and a `time` of 2023-01-01 14:30:15 are checked as 2024-05-10 14:30:15.
std::optional<ClockRefusalReason> RefusalOf(platform::TimeValue time, platform::TimeValue date) {
    const auto day = platform::BreakDownLocalTime(date);
    const auto moment = platform::BreakDownLocalTime(time);
    // Both values must break down, even though only part of each is used.
    if (!day || !moment)
        return ClockRefusalReason{ClockProblem::NotLocal, {}};
    platform::LocalTimeFields fields = *day;
    fields.hour = moment->hour;
    fields.minute = moment->minute;
    fields.second = moment->second;
    if (const auto problem = UnholdableClockProblem(fields))
        return ClockRefusalReason{*problem, fields};
    return std::nullopt;
}

std::string EnglishRefusal(const ClockRefusalReason& reason) {
    // NotLocal carries no usable fields, so its sentence leaves the clock out.
    if (reason.problem == ClockProblem::NotLocal)
        return "can't set the camera clock: " + WhyInEnglish(reason.problem, reason.fields);
    return ClockRefusal(reason.fields, WhyInEnglish(reason.problem, reason.fields));
}

std::string_view KeyOf(ClockProblem problem) {
    switch (problem) {
    case ClockProblem::NotADay:
        return "MSG_CLOCK_NOT_A_DAY";
    case ClockProblem::BeforeFirstDay:
        return "MSG_CLOCK_BEFORE_FIRST_DAY";
    case ClockProblem::AfterLastDay:
        return "MSG_CLOCK_AFTER_LAST_DAY";
    case ClockProblem::NeverSetMark:
        return "MSG_CLOCK_NEVER_SET_MARK";
    case ClockProblem::NotLocal:
        break;
    }
    return "MSG_CLOCK_NOT_LOCAL";
}

// `text` with %1 as the clock and %2 as its day, in one pass, so that neither is read again.
std::string FilledIn(std::string_view text, const platform::LocalTimeFields& fields) {
    const std::string clock = ClockText(fields);
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only %1 and %2 are replaced. Any other "%", including one that ends the text, is copied
        // as it stands; the length test keeps the look-ahead inside the text.
        if (text[at] == '%' && at + 1 < text.size() &&
            (text[at + 1] == '1' || text[at + 1] == '2')) {
            filled += text[at + 1] == '1' ? clock : clock.substr(0, 10);
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

} // namespace

std::optional<std::string> UnholdableClock(const platform::LocalTimeFields& fields) {
    if (const auto problem = UnholdableClockProblem(fields))
        return WhyInEnglish(*problem, fields);
    return std::nullopt;
}

std::optional<std::string> RefusedClock(platform::TimeValue time, platform::TimeValue date) {
    if (const auto reason = RefusalOf(time, date))
        return EnglishRefusal(*reason);
    return std::nullopt;
}

std::optional<std::string> RefusedClockText(platform::TimeValue time, platform::TimeValue date) {
    const auto reason = RefusalOf(time, date);
    if (!reason)
        return std::nullopt;
    const std::string text = LoadText(KeyOf(reason->problem));
    // "Not found" is taken as the lookup having no text for the key, and the English sentence
    // built from the same reason stands in.
    if (text == "Not found")
        return EnglishRefusal(*reason);
    return FilledIn(text, reason->fields);
}

std::string ClockRefusal(const platform::LocalTimeFields& fields, const std::string& why) {
    return "can't set the camera clock to " + ClockText(fields) + ": " + why;
}

std::string ClockText(const platform::LocalTimeFields& fields) {
    char text[64];
    // The widths are minimums filled with zeros: 9 May 2024, 7:03:00 gives "2024-05-09 07:03:00".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields.year, fields.month,
                  fields.day, fields.hour, fields.minute, fields.second);
    return text;
}
