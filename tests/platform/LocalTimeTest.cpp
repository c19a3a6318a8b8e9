// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <stdlib.h>
#include <string>

namespace platform {

// Found by argument-dependent lookup from the comparisons and messages below.
inline bool operator==(const LocalTimeFields& a, const LocalTimeFields& b) {
    // Comparing an optional with plain fields also ends up here; an empty optional is simply
    // unequal, so a failed breakdown shows as a failed check.
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

inline void PrintTo(const LocalTimeFields& f, std::ostream* out) {
    *out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
         << f.second;
}

} // namespace platform

namespace {

using platform::BreakDownLocalTime;
using platform::LocalTimeFields;
using platform::LocalTimeValue;
using platform::MakeLocalTime;
using platform::TimeConversionError;
using platform::TimeValue;

// Pins the local time zone, so the expected values hold on any machine.
class LocalTimeInBerlin : public testing::Test {
protected:
    // The C library may keep the zone it read earlier, so tzset has to follow each change of TZ.
    void SetUp() override {
        if (const char* old = ::getenv("TZ"))
            previous = old;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    // Needs the same order as SetUp: without the last tzset, later tests in this process could
    // still run on Berlin time.
    void TearDown() override {
        if (previous)
            ::setenv("TZ", previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which TearDown must tell apart from a TZ set to an empty
    // text.
    std::optional<std::string> previous;
};

struct InvalidCase {
    const char* name;
    LocalTimeFields fields;
};

void PrintTo(const InvalidCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the one from LocalTimeInBerlin. The other parameterized fixtures below do the same.
class LocalTimeInvalidFields : public LocalTimeInBerlin,
                               public testing::WithParamInterface<InvalidCase> {};

TEST_P(LocalTimeInvalidFields, RaiseTimeConversionErrorAndHaveNoValue) {
    // The same fields go through both calls, which must agree on what is invalid: one throws, the
    // other returns an empty optional.
    EXPECT_THROW(MakeLocalTime(GetParam().fields), TimeConversionError);
    EXPECT_EQ(LocalTimeValue(GetParam().fields), std::nullopt);
}

// Each case but allZero has a single field out of range, so a missing check on that field shows by
// name. mktime alone would not refuse them: it turns hour 24 of January 1 into midnight of January
// 2. For yearLowest, taking off the 1900 that tm_year leaves out would overflow an int. Second 60
// is refused although std::tm has room for a leap second.
INSTANTIATE_TEST_SUITE_P(Cases, LocalTimeInvalidFields,
                         testing::Values(InvalidCase{"year1899", {1899, 12, 31, 23, 59, 59}},
                                         InvalidCase{"yearZero", {0, 1, 1, 0, 0, 0}},
                                         InvalidCase{"yearNegative", {-2014, 1, 1, 0, 0, 0}},
                                         InvalidCase{"yearLowest", {INT_MIN, 1, 1, 0, 0, 0}},
                                         InvalidCase{"monthZero", {2014, 0, 1, 0, 0, 0}},
                                         InvalidCase{"month13", {2014, 13, 1, 0, 0, 0}},
                                         InvalidCase{"monthNegative", {2014, -1, 1, 0, 0, 0}},
                                         InvalidCase{"dayZero", {2014, 1, 0, 0, 0, 0}},
                                         InvalidCase{"day32", {2014, 1, 32, 0, 0, 0}},
                                         InvalidCase{"dayNegative", {2014, 1, -5, 0, 0, 0}},
                                         InvalidCase{"hour24", {2014, 1, 1, 24, 0, 0}},
                                         InvalidCase{"hourNegative", {2014, 1, 1, -1, 0, 0}},
                                         InvalidCase{"minute60", {2014, 1, 1, 0, 60, 0}},
                                         InvalidCase{"minuteNegative", {2014, 1, 1, 0, -1, 0}},
                                         InvalidCase{"second60", {2014, 1, 1, 0, 0, 60}},
                                         InvalidCase{"secondNegative", {2014, 1, 1, 0, 0, -1}},
                                         InvalidCase{"allZero", {0, 0, 0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<InvalidCase>& info) {
                             return std::string(info.param.name);
                         });

struct RoundTripCase {
    const char* name;
    LocalTimeFields fields;
    // Seconds since 1970-01-01 00:00 UTC, negative before that.
    TimeValue time;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalTimeRoundTrip : public LocalTimeInBerlin,
                           public testing::WithParamInterface<RoundTripCase> {};

TEST_P(LocalTimeRoundTrip, FieldsAndTimeValueMatchBothWays) {
    const RoundTripCase& c = GetParam();
    EXPECT_EQ(MakeLocalTime(c.fields), c.time);
    EXPECT_EQ(LocalTimeValue(c.fields), c.time);
    EXPECT_EQ(BreakDownLocalTime(c.time), c.fields);
}

// Berlin is one hour ahead of UTC in winter and two in summer. So 12:30:45 on January 15 is
// 11:30:45 UTC, 08:00 on July 1 is 06:00 UTC, and time value 0 reads 01:00. The case past2038 is
// larger than 2147483647, so it fails if the value passes through 32 bits anywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTimeRoundTrip,
    testing::Values(
        RoundTripCase{"winter", {2014, 1, 15, 12, 30, 45}, 1389785445},
        RoundTripCase{"summer", {2014, 7, 1, 8, 0, 0}, 1404194400},
        RoundTripCase{"localEpoch", {1970, 1, 1, 1, 0, 0}, 0},
        // mktime's error value is also this moment's time value: it must not count as failure.
        RoundTripCase{"oneSecondBeforeEpoch", {1970, 1, 1, 0, 59, 59}, -1},
        RoundTripCase{"earliestYear", {1900, 1, 1, 0, 0, 0}, -2208992400},
        RoundTripCase{"past2038", {2100, 12, 31, 23, 59, 59}, 4133977199},
        RoundTripCase{"leapDay", {2016, 2, 29, 0, 0, 0}, 1456700400},
        RoundTripCase{"lastSecondsOfDay", {2014, 12, 31, 23, 59, 59}, 1420066799}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Days up to 31 are accepted in any month, while day 32 is an error. February 2014 has 28 days, so
// its day 31 is 31 - 28 = 3 March.
TEST_F(LocalTimeInBerlin, DayPastMonthEndRollsIntoNextMonth) {
    EXPECT_EQ(MakeLocalTime({2014, 2, 31, 10, 0, 0}), MakeLocalTime({2014, 3, 3, 10, 0, 0}));
}

struct DaylightCase {
    const char* name;
    LocalTimeFields fields;
    TimeValue summerReading; // the fields read as summer time
    TimeValue winterReading; // the fields read as standard time
};

void PrintTo(const DaylightCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalTimeDaylightSwitch : public LocalTimeInBerlin,
                                public testing::WithParamInterface<DaylightCase> {};

// A clock hour that is skipped or repeated has no single answer: the C library chooses.
TEST_P(LocalTimeDaylightSwitch, FollowsTheCLibrary) {
    const DaylightCase& c = GetParam();
    std::tm broken{};
    // std::tm counts years from 1900 and months from 0, so March 2014 becomes 114 and 2.
    broken.tm_year = c.fields.year - 1900;
    broken.tm_mon = c.fields.month - 1;
    broken.tm_mday = c.fields.day;
    broken.tm_hour = c.fields.hour;
    broken.tm_min = c.fields.minute;
    broken.tm_sec = c.fields.second;
    // Lets mktime decide whether summer time applies. The 0 left by the initialization would claim
    // standard time and settle the question this test leaves to the library.
    broken.tm_isdst = -1;
    const auto libraryAnswer = static_cast<TimeValue>(std::mktime(&broken));

    const TimeValue time = MakeLocalTime(c.fields);
    EXPECT_EQ(time, libraryAnswer);
    // Whichever reading the library picks, it must be one of these two, so an answer that is off
    // by something else fails even if both calls agree on it.
    EXPECT_TRUE(time == c.summerReading || time == c.winterReading) << time;
    // The fields can't be compared here: 02:30 never showed on the clock on the day of the skipped
    // hour, and its two readings break down to 01:30 and 03:30.
    EXPECT_TRUE(BreakDownLocalTime(time).has_value());
}

// On March 30 the clock jumps from 02:00 to 03:00, on October 26 it goes back from 03:00 to 02:00.
// Read as summer time, 02:30 is 00:30 UTC; read as standard time it is 01:30 UTC, so winterReading
// is 3600 larger in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTimeDaylightSwitch,
    testing::Values(DaylightCase{"skippedHour", {2014, 3, 30, 2, 30, 0}, 1396139400, 1396143000},
                    DaylightCase{"repeatedHour", {2014, 10, 26, 2, 30, 0}, 1414283400, 1414287000}),
    [](const testing::TestParamInfo<DaylightCase>& info) { return std::string(info.param.name); });

struct AbsurdCase {
    const char* name;
    TimeValue time;
};

void PrintTo(const AbsurdCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalTimeAbsurdValue : public LocalTimeInBerlin,
                             public testing::WithParamInterface<AbsurdCase> {};

TEST_P(LocalTimeAbsurdValue, BreaksDownToNothing) {
    EXPECT_EQ(BreakDownLocalTime(GetParam().time), std::nullopt);
}

// The two limits lie so far out that their year doesn't fit even tm_year. The third case differs:
// tm_year holds the year less 1900, so it can still fit while adding 1900 back goes past the
// largest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTimeAbsurdValue,
    testing::Values(AbsurdCase{"largest", std::numeric_limits<TimeValue>::max()},
                    AbsurdCase{"smallest", std::numeric_limits<TimeValue>::min()},
                    // The C library still breaks this down, but its year doesn't fit an int.
                    AbsurdCase{"yearPastIntRange", 67768036191669599}),
    [](const testing::TestParamInfo<AbsurdCase>& info) { return std::string(info.param.name); });

} // namespace
