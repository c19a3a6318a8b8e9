// SPDX-License-Identifier: GPL-3.0-or-later
// Record (1,3): WriteGeneralRecord and WriteClockFromTimes.
// CTest runs these with TZ=Europe/Berlin; the time values below are Berlin local times.

#include "config/GeneralRecord.h"
#include "tests/config/ClockTestSupport.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using configtest::blankClock;
using configtest::christmasEve2020;
using configtest::Crlf;
using configtest::FileWithClock;
using configtest::Fixture;
using configtest::july4th2014;
using configtest::LoadedDrive;
using configtest::others;

// ---------------------------------------------------------------------------------------------
// WriteGeneralRecord: the six general fields, the clock kept exactly.

struct WriteCase {
    // Becomes the test's name suffix through the lambda that ends the table, so gtest needs it
    // unique and made of letters, digits or underscores only.
    const char* name;
    std::string before;
    // Filled by position, in the member order of GeneralSettings, which is not the order of the
    // record: {11, 12, 13, 14, 15, 16} must come out as 11,13,14,12 in fields 3 to 6 and 15,16 in
    // fields 13 and 14. Six different numbers make any swap show.
    GeneralSettings settings;
    // The bytes of the whole file and not just the record, so a write that disturbs a neighbouring
    // record fails too.
    std::string after;
};

// Without this overload gtest would print a failing parameter as the raw bytes of the struct. It
// has to sit in the namespace of WriteCase to be found.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockWriteRecord : public testing::TestWithParam<WriteCase> {};

TEST_P(ClockWriteRecord, WritesGeneralFieldsKeepsClock) {
    const WriteCase& c = GetParam();
    // The drive gets its file before the store is loaded from it, so the store starts from exactly
    // these bytes.
    LoadedDrive d(c.before);
    WriteGeneralRecord(c.settings, d.store);
    // Looks at the disk and not at the lines the store holds: the call has to save by itself, as
    // nothing here asks for a save.
    EXPECT_EQ(d.OnDisk(), c.after);
}

// Settings {tvType, frequency, autoPowerOff, option5, autoRotation, languageNumber} land in
// fields 3, 6, 4, 5, 13, 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockWriteRecord,
    testing::Values(
        WriteCase{"keepsClock",
                  Fixture("typical.ActionConfig"),
                  {1, 2, 3, 4, 1, 5},
                  FileWithClock("[1,3,1,3,4,2,4,7,44,13,5,0,1,5,]")},
        WriteCase{"fieldsMapped",
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"),
                  {11, 12, 13, 14, 15, 16},
                  FileWithClock("[1,3,11,13,14,12,4,7,44,13,5,0,15,16,]")},
        WriteCase{"keepsBlankZeroClock",
                  FileWithClock("[1,3,2,1,1,3,0,0,0,0,0,0,2,1,]"),
                  {1, 1, 1, 1, 1, 1},
                  FileWithClock("[1,3,1,1,1,1,0,0,0,0,0,0,1,1,]")},
        WriteCase{"keepsBlankOneClock",
                  FileWithClock("[1,3,2,1,1,3,1,1,1,1,1,1,2,1,]"),
                  {2, 3, 2, 1, 2, 0},
                  FileWithClock("[1,3,2,2,1,3,1,1,1,1,1,1,2,0,]")},
        WriteCase{"keepsImpossibleClock",
                  FileWithClock("[1,3,2,1,1,3,0,13,-71,24,60,60,2,1,]"),
                  {2, 3, 2, 1, 2, 0},
                  FileWithClock("[1,3,2,2,1,3,0,13,-71,24,60,60,2,0,]")},
        WriteCase{"keepsUnbrokenClock",
                  FileWithClock("[1,3,2,1,1,3,0,0,-1970,-1,-1,-1,2,1,]"),
                  {2, 3, 2, 1, 2, 4},
                  FileWithClock("[1,3,2,2,1,3,0,0,-1970,-1,-1,-1,2,4,]")},
        WriteCase{"keepsExtremeClock",
                  FileWithClock("[1,3,2,1,1,3,-2147483648,2147483647,0,0,0,0,2,1,]"),
                  {2, 3, 2, 1, 2, 4},
                  FileWithClock("[1,3,2,2,1,3,-2147483648,2147483647,0,0,0,0,2,4,]")},
        WriteCase{"blanksAndLeadingZerosNormalised",
                  FileWithClock("[1,3,2,1,1,3, 04,07,044,13,05,00,2,1,]"),
                  {2, 3, 1, 1, 2, 1},
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]")},
        WriteCase{"textAfterBracketDropped",
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,] note"),
                  {2, 3, 1, 1, 2, 1},
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]")},
        // A non-number ends the reading: the fields from there on read as 0, but their text
        // stays while their value does not change, so the clock is not lost.
        WriteCase{"unreadableClockKept",
                  FileWithClock("[1,3,2,1,1,3,4,x,44,13,5,0,2,1,]"),
                  {1, 3, 1, 1, 2, 1},
                  FileWithClock("[1,3,1,1,1,3,4,x,44,13,5,0,2,1,]")},
        WriteCase{"shortRecordCompleted",
                  FileWithClock("[1,3,]"),
                  {2, 3, 1, 1, 2, 1},
                  FileWithClock("[1,3,2,1,1,3,0,0,0,0,0,0,2,1,]")},
        WriteCase{"settingsOutOfNumberingKept",
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"),
                  {-2147483647 - 1, 0, 7, 2147483647, -3, 12},
                  FileWithClock("[1,3,-2147483648,7,2147483647,0,4,7,44,13,5,0,-3,12,]")},
        WriteCase{"missingRecordAppended",
                  Crlf(others),
                  {2, 3, 2, 1, 2, 1},
                  Crlf(others + "[1,3,2,2,1,3,0,0,0,0,0,0,2,1,]\n")},
        WriteCase{"commentsDropped",
                  "; clock follows\r\n\r\n" + FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"),
                  {2, 3, 1, 1, 2, 3},
                  FileWithClock("[1,3,2,1,1,3,4,7,44,13,5,0,2,3,]")}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The expected bytes in the table above show the layout only; this test shows that ReadClock takes
// the same fields back into the same settings.
TEST(ClockWriteRecordFile, ReadBackGivesTheSameSettingsAndTime) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteGeneralRecord(GeneralSettings{1, 2, 3, 4, 1, 9}, d.store);
    // A second store loads the saved file, so the values cannot come from lines that d.store still
    // holds. The bare name is the one LoadedDrive gives its own store, so both resolve against the
    // same working directory.
    ActionConfigFile reloaded(configtest::configName);
    GeneralSettings settings;
    // Starts at a value the test does not expect, so a ReadClock that left it alone would fail
    // below.
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(reloaded, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 2, 3, 4, 1, 9}));
    // The fixture's clock 4,7,44,13,5,0 is day 4, month 7, year 1970 + 44 = 2014, 13:05:00. It
    // must survive the write although GeneralSettings carries no clock.
    EXPECT_EQ(date, july4th2014);
}

// ---------------------------------------------------------------------------------------------
// WriteClockFromTimes: the whole record, day/month/year from `date`, h/m/s from `time`.

struct TimesCase {
    const char* name;
    std::string before;
    // Time stands before date, as in the parameters of WriteClockFromTimes. Both have the same
    // type, so the compiler accepts a swap; only the cases with two different moments would notice
    // it.
    platform::TimeValue time;
    platform::TimeValue date;
    std::string clockRecord; // the record (1,3) afterwards
};

void PrintTo(const TimesCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockWriteFromTimes : public testing::TestWithParam<TimesCase> {};

// Some 292 billion years ahead, a year that the int in struct tm cannot hold, so localtime_r
// fails. The cases then expect 0,0,-1970 for a date and -1,-1,-1 for a time.
constexpr platform::TimeValue unbreakableHigh = LLONG_MAX;
constexpr platform::TimeValue unbreakableLow = LLONG_MIN;
// The local year of this moment is INT_MIN + 1900 + 59: a year that localtime_r can break down
// but whose field 9 (year - 1970) no 32-bit field can hold.
constexpr platform::TimeValue yearFieldOverflow = -67768038717580800;

// Date and time are broken down separately: if one of them fails, the other half of the clock must
// still be written properly.
TEST_P(ClockWriteFromTimes, WritesWholeRecord) {
    const TimesCase& c = GetParam();
    LoadedDrive d(c.before);
    // The settings are the same for each case and give 2,1,1,3 in fields 3 to 6 and 2,1 in fields
    // 13 and 14, so the expected records differ in the clock alone.
    WriteClockFromTimes(GeneralSettings{2, 3, 1, 1, 2, 1}, d.store, c.time, c.date);
    // The case names only its record; FileWithClock puts the usual neighbours around it. This
    // works because each `before` in the table holds those neighbours, and it also proves that
    // comment lines and text after the bracket are gone.
    EXPECT_EQ(d.OnDisk(), FileWithClock(c.clockRecord));
}

// Expected hours include the Berlin offset: moment 0 is 01:00:00, so its clock reads 1,1,0,1,0,0,
// and moment -1 is 00:59:59 on the same day. In yearFieldTooSmall the year is INT_MIN + 1959; less
// 1970 that is INT_MIN - 11, which no int holds, so the date takes the form of one that could not
// be broken down while the time stays 13,5,0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockWriteFromTimes,
    testing::Values(
        TimesCase{"summerTime", Fixture("typical.ActionConfig"), july4th2014, july4th2014,
                  "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"},
        TimesCase{"winterTime", Fixture("typical.ActionConfig"), christmasEve2020, christmasEve2020,
                  "[1,3,2,1,1,3,24,12,50,18,30,15,2,1,]"},
        TimesCase{"dateAndTimeApart", Fixture("typical.ActionConfig"), july4th2014,
                  christmasEve2020, "[1,3,2,1,1,3,24,12,50,13,5,0,2,1,]"},
        TimesCase{"timeAndDateApart", Fixture("typical.ActionConfig"), christmasEve2020,
                  july4th2014, "[1,3,2,1,1,3,4,7,44,18,30,15,2,1,]"},
        TimesCase{"epoch", Fixture("typical.ActionConfig"), 0, 0, "[1,3,2,1,1,3,1,1,0,1,0,0,2,1,]"},
        TimesCase{"beforeEpoch", Fixture("typical.ActionConfig"), -1, -1,
                  "[1,3,2,1,1,3,1,1,0,0,59,59,2,1,]"},
        TimesCase{"year1969", Fixture("typical.ActionConfig"), -31536000, -31536000,
                  "[1,3,2,1,1,3,1,1,-1,1,0,0,2,1,]"},
        TimesCase{"past2038", Fixture("typical.ActionConfig"), 2147483648, 2147483648,
                  "[1,3,2,1,1,3,19,1,68,4,14,8,2,1,]"},
        TimesCase{"blankClockMoment", Fixture("typical.ActionConfig"), blankClock, blankClock,
                  "[1,3,2,1,1,3,1,1,1,12,0,0,2,1,]"},
        TimesCase{"unbreakableBoth", Fixture("typical.ActionConfig"), unbreakableHigh,
                  unbreakableHigh, "[1,3,2,1,1,3,0,0,-1970,-1,-1,-1,2,1,]"},
        TimesCase{"unbreakableLow", Fixture("typical.ActionConfig"), unbreakableLow, unbreakableLow,
                  "[1,3,2,1,1,3,0,0,-1970,-1,-1,-1,2,1,]"},
        TimesCase{"unbreakableDateOnly", Fixture("typical.ActionConfig"), july4th2014,
                  unbreakableHigh, "[1,3,2,1,1,3,0,0,-1970,13,5,0,2,1,]"},
        TimesCase{"unbreakableTimeOnly", Fixture("typical.ActionConfig"), unbreakableLow,
                  july4th2014, "[1,3,2,1,1,3,4,7,44,-1,-1,-1,2,1,]"},
        TimesCase{"yearFieldTooSmall", Fixture("typical.ActionConfig"), july4th2014,
                  yearFieldOverflow, "[1,3,2,1,1,3,0,0,-1970,13,5,0,2,1,]"},
        // The old record is not read: its clock, its extra text and its odd fields all go.
        TimesCase{"oldRecordNotRead", FileWithClock("[1,3,9,9,9,9,9,9,9,9,9,9,9,9,] note"),
                  july4th2014, july4th2014, "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"},
        TimesCase{"commentsDropped", "; hand edited\r\n" + FileWithClock("[1,3,x]"), july4th2014,
                  july4th2014, "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]"}),
    [](const testing::TestParamInfo<TimesCase>& info) { return std::string(info.param.name); });

// Stands outside the table because this file has no firmware record, which the table's
// FileWithClock would expect.
TEST(ClockWriteFromTimesFile, MissingRecordAppendedThenWritten) {
    LoadedDrive d(Crlf(others));
    WriteClockFromTimes(GeneralSettings{1, 2, 3, 4, 1, 6}, d.store, july4th2014, july4th2014);
    // The new record comes after the last line and ends in CR LF like the others. Settings {1, 2,
    // 3, 4, 1, 6} appear as 1,3,4,2 and 1,6.
    EXPECT_EQ(d.OnDisk(), Crlf(others + "[1,3,1,3,4,2,4,7,44,13,5,0,1,6,]\n"));
}

// A winter moment makes the round trip here, where local time is one hour ahead of UTC; the
// read-back test further up does it with a summer one, two hours ahead.
TEST(ClockWriteFromTimesFile, WrittenClockReadsBack) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteClockFromTimes(GeneralSettings{1, 2, 3, 4, 1, 6}, d.store, christmasEve2020,
                        christmasEve2020);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    // Reads from the store that did the writing, so its lines in memory must have been updated
    // along with the file.
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 2, 3, 4, 1, 6}));
    EXPECT_EQ(date, christmasEve2020);
    // One moment went in as both date and time, so both come back as that full moment; neither is
    // cut down to its day or its time of day.
    EXPECT_EQ(time, christmasEve2020);
}

TEST(ClockWriteFromTimesFile, UnbrokenClockDoesNotReadBack) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    // Stands outside EXPECT_THROW on purpose: writing 0,0,-1970,-1,-1,-1 has to succeed, and only
    // reading it back may throw.
    WriteClockFromTimes(GeneralSettings{2, 3, 1, 1, 2, 1}, d.store, unbreakableHigh,
                        unbreakableHigh);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    // No calendar day matches day 0 of month 0, so the caller gets this exception and no made-up
    // date. WriteGeneralRecord, by contrast, keeps such a clock as it is (keepsUnbrokenClock).
    EXPECT_THROW(ReadClock(d.store, settings, date, time), platform::TimeConversionError);
}

} // namespace
