// SPDX-License-Identifier: GPL-3.0-or-later
// Record (1,3): ReadClock.
// CTest runs these with TZ=Europe/Berlin; the time values below are Berlin local times.

#include "config/GeneralRecord.h"
#include "tests/config/ClockTestSupport.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

using configtest::blankClock;
using configtest::christmasEve2020;
using configtest::Crlf;
using configtest::FileWithClock;
using configtest::july4th2014;
using configtest::LoadedDrive;
using configtest::others;

// ---------------------------------------------------------------------------------------------
// ReadClock

struct ReadCase {
    // Ends up in the test's name, so it must be unique in the list and hold only letters, digits
    // and underscores.
    const char* name;
    std::string record; // the clock record line of the file
    // Expected values in the struct's order, not the record's: fields 3 to 6 holding 11, 12, 13,
    // 14 are expected as 11, 14, 12, 13.
    GeneralSettings settings;
    // Expected for both date and time, in seconds since the epoch in UTC. Midnight of 1 January
    // 1970 in Berlin is 23:00 UTC of the day before, hence -3600 for "epochStartLocal".
    platform::TimeValue time;
};

// GoogleTest finds this overload through the argument's type and shows the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state: each case loads its own file into a LoadedDrive in the test body.
class ClockRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ClockRead, GivesSettingsAndOneTimeValueTwice) {
    const ReadCase& c = GetParam();
    const std::string file = FileWithClock(c.record);
    LoadedDrive d(file);
    // Start values that no case expects, so a setting or time that ReadClock left untouched shows
    // up as a failure. Date and time start out different, so their being equal afterwards is
    // ReadClock's doing.
    GeneralSettings settings{-5, -5, -5, -5, -5, -5};
    platform::TimeValue date = -5;
    platform::TimeValue time = -6;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, c.settings);
    EXPECT_EQ(date, c.time);
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(d.OnDisk(), file); // reading writes nothing
}

// Fields 3, 4, 5, 6 are tvType, autoPowerOff, option5, frequency; 13 and 14 autoRotation and
// languageNumber. GeneralSettings lists them as tvType, frequency, autoPowerOff, option5,
// autoRotation, languageNumber.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockRead,
    testing::Values(
        ReadCase{"summerTime", "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]", {2, 3, 1, 1, 2, 1}, july4th2014},
        ReadCase{"winterTime",
                 "[1,3,1,3,1,2,24,12,50,18,30,15,1,9,]",
                 {1, 2, 3, 1, 1, 9},
                 christmasEve2020},
        ReadCase{"fieldsMapped",
                 "[1,3,11,12,13,14,4,7,44,13,5,0,15,16,]",
                 {11, 14, 12, 13, 15, 16},
                 july4th2014},
        ReadCase{"blankAllZero", "[1,3,2,1,1,3,0,0,0,0,0,0,2,1,]", {2, 3, 1, 1, 2, 1}, blankClock},
        ReadCase{"blankAllOne", "[1,3,2,1,1,3,1,1,1,1,1,1,2,1,]", {2, 3, 1, 1, 2, 1}, blankClock},
        // Any other mix is taken literally.
        ReadCase{"onesThenZero", "[1,3,1,1,1,1,1,1,1,1,1,0,0,0,]", {1, 1, 1, 1, 0, 0}, 31536060},
        ReadCase{"epochStartLocal", "[1,3,1,1,1,1,1,1,0,0,0,0,0,0,]", {1, 1, 1, 1, 0, 0}, -3600},
        // One second before the epoch is a valid moment, not mktime's failure answer.
        ReadCase{
            "oneSecondBeforeEpoch", "[1,3,1,1,1,1,1,1,0,0,59,59,0,0,]", {1, 1, 1, 1, 0, 0}, -1},
        ReadCase{"beforeEpoch", "[1,3,1,1,1,1,1,1,-1,1,0,0,0,0,]", {1, 1, 1, 1, 0, 0}, -31536000},
        ReadCase{"earliestYear1900",
                 "[1,3,1,1,1,1,1,1,-70,0,0,0,0,0,]",
                 {1, 1, 1, 1, 0, 0},
                 -2208992400},
        ReadCase{"past2038", "[1,3,1,1,1,1,19,1,68,4,14,8,0,0,]", {1, 1, 1, 1, 0, 0}, 2147483648},
        // A day past the month's end rolls over: 31 February 2014 is 3 March.
        ReadCase{
            "dayRollsOver", "[1,3,1,1,1,1,31,2,44,0,0,0,0,0,]", {1, 1, 1, 1, 0, 0}, 1393801200},
        ReadCase{"lastSecondOfDay",
                 "[1,3,1,1,1,1,4,7,44,23,59,59,0,0,]",
                 {1, 1, 1, 1, 0, 0},
                 1404511199},
        ReadCase{"blanksInRecord",
                 "[ 1, 3, 2, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 1,]",
                 {2, 3, 1, 1, 2, 1},
                 july4th2014},
        ReadCase{"textAfterBracket",
                 "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,] note",
                 {2, 3, 1, 1, 2, 1},
                 july4th2014},
        // A non-number ends the reading: fields 7 on are 0, a blank clock.
        ReadCase{"readingStopsBeforeClock",
                 "[1,3,2,1,1,3,x,7,44,13,5,0,2,1,]",
                 {2, 3, 1, 1, 0, 0},
                 blankClock},
        // A field beyond 32 bits reads as 0; clock and language after it survive.
        ReadCase{"tooBigNumberReadsAsZero",
                 "[1,3,2,1,4294967300,3,4,7,44,13,5,0,2,1,]",
                 {2, 3, 1, 0, 2, 1},
                 july4th2014},
        ReadCase{"languageOutOfList",
                 "[1,3,2,1,1,3,0,0,0,0,0,0,2,12,]",
                 {2, 3, 1, 1, 2, 12},
                 blankClock}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Without a record (1,3) the settings come back as 1, 1, 1, 1, 0, 0 and both time values as the
// blank clock.
TEST(ClockReadMissing, ReadsTheDefaultRecordAndABlankClockWithoutWriting) {
    LoadedDrive d(Crlf(others));
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(date, blankClock);
    EXPECT_EQ(time, blankClock);
    EXPECT_EQ(d.OnDisk(), Crlf(others));
    // The defaults are handed to the caller only: the store in memory gains no record either, so a
    // later save has none to write on account of this read.
    EXPECT_EQ(d.store.FindRecord(1, 3), nullptr);
}

// With no file at all the defaults are the same as for a file that lacks the record, and reading
// does not create the file.
TEST(ClockReadMissing, NoFileReadsDefaults) {
    LoadedDrive d("", false);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(date, blankClock);
    EXPECT_FALSE(d.drive.Exists(configtest::configName));
}

// A clock that ReadClock must refuse; the rest of the record is the same for each case and is
// added by the test.
struct BadClockCase {
    const char* name;
    std::string clock; // fields 7 to 12
};

// Same purpose as the overload for ReadCase: failures name the case.
void PrintTo(const BadClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockReadImpossible : public testing::TestWithParam<BadClockCase> {};

// Pins down what a caller holds after the exception: the settings are filled in from the record,
// while date and time keep their earlier values. Someone who catches the error can thus still use
// the settings, but must not take the two times as read.
TEST_P(ClockReadImpossible, ThrowsAfterFillingSettings) {
    const BadClockCase& c = GetParam();
    // Puts the clock between fixed settings. "dayZeroAlone" gives
    // [1,3,2,1,1,3,0,7,44,13,5,0,2,7,], so the settings expected below are 2, 3, 1, 1, 2, 7, with
    // frequency moved up from field 6.
    const std::string file = FileWithClock("[1,3,2,1,1,3," + c.clock + ",2,7,]");
    LoadedDrive d(file);
    GeneralSettings settings;
    // Two different marks, so that a write to either variable, or a copy of one into the other,
    // would be noticed.
    platform::TimeValue date = 77;
    platform::TimeValue time = 78;
    EXPECT_THROW(ReadClock(d.store, settings, date, time), platform::TimeConversionError);
    EXPECT_EQ(settings, (GeneralSettings{2, 3, 1, 1, 2, 7}));
    EXPECT_EQ(date, 77);
    EXPECT_EQ(time, 78);
    EXPECT_EQ(d.OnDisk(), file);
}

// Fields are day, month, years since 1970, hour, minute, second. Only six zeros or six ones mean a
// blank clock, so "dayZeroOthersOne" and "onlyDayOne" are refused for their zero day or month. The
// limits sit one step past accepted values: -71 is 1899 where -70 is still read as 1900, and
// 2147481678 + 1970 = 2147483648 is one more than a 32-bit int holds. Day 32 is refused in any
// month, although 31 February rolls over into March.
INSTANTIATE_TEST_SUITE_P(Cases, ClockReadImpossible,
                         testing::Values(BadClockCase{"dayZeroAlone", "0,7,44,13,5,0"},
                                         BadClockCase{"dayZeroOthersOne", "0,1,1,1,1,1"},
                                         BadClockCase{"onlyDayOne", "1,0,0,0,0,0"},
                                         BadClockCase{"day32", "32,7,44,13,5,0"},
                                         BadClockCase{"dayNegative", "-1,7,44,13,5,0"},
                                         BadClockCase{"monthZero", "4,0,44,13,5,0"},
                                         BadClockCase{"month13", "4,13,44,13,5,0"},
                                         BadClockCase{"year1899", "1,1,-71,0,0,0"},
                                         BadClockCase{"yearFieldMinimum", "1,1,-2147483648,0,0,0"},
                                         BadClockCase{"yearFieldMaximum", "1,1,2147483647,0,0,0"},
                                         BadClockCase{"yearPastIntRange", "1,1,2147481678,0,0,0"},
                                         BadClockCase{"hour24", "4,7,44,24,5,0"},
                                         BadClockCase{"hourNegative", "4,7,44,-1,5,0"},
                                         BadClockCase{"minute60", "4,7,44,13,60,0"},
                                         BadClockCase{"minuteNegative", "4,7,44,13,-1,0"},
                                         BadClockCase{"second60", "4,7,44,13,5,60"},
                                         BadClockCase{"secondNegative", "4,7,44,13,5,-1"},
                                         BadClockCase{"allMinusOne", "-1,-1,-1,-1,-1,-1"},
                                         BadClockCase{"unbrokenWriting", "0,0,-1970,-1,-1,-1"}),
                         [](const testing::TestParamInfo<BadClockCase>& info) {
                             // Names the tests after their cases instead of numbering them, so
                             // adding a case in the middle leaves the other names as they are.
                             return std::string(info.param.name);
                         });

} // namespace
