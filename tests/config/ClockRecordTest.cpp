// Record (1,3): ReadClock, WriteClockRecord and WriteClockFromTimes.
// CTest runs these with TZ=Europe/Berlin; the time values below are Berlin local times.

#include "config/ClockRecord.h"
#include "config/ConfigRecord.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

// Found by argument-dependent lookup, so beside GeneralSettings in the global namespace.
static bool operator==(const GeneralSettings& a, const GeneralSettings& b) {
    // Compares member by member. A member added to GeneralSettings must be added here and in
    // PrintTo as well, or the tests would pass whatever value it has.
    return a.tvType == b.tvType && a.frequency == b.frequency && a.autoPowerOff == b.autoPowerOff &&
           a.option5 == b.option5 && a.autoRotation == b.autoRotation &&
           a.languageNumber == b.languageNumber;
}

// Writes the member names along with the values, since the order here differs from that of the
// fields in the file and bare numbers would be easy to misread in a failure message.
static void PrintTo(const GeneralSettings& s, std::ostream* os) {
    *os << "{tvType " << s.tvType << ", frequency " << s.frequency << ", autoPowerOff "
        << s.autoPowerOff << ", option5 " << s.option5 << ", autoRotation " << s.autoRotation
        << ", languageNumber " << s.languageNumber << "}";
}

namespace {

using configtest::Crlf;
using configtest::Fixture;
using configtest::LoadedDrive;

// The clock tests need the Berlin zone, also when the binary is run by hand; this sets it for
// the whole test program.
class BerlinTime : public testing::Environment {
public:
    // GoogleTest calls this once, before the first test runs. The 1 makes setenv replace a TZ that
    // is already set, and tzset makes the C library take over the new value; localtime_r need not
    // look at TZ by itself. In UTC, 1404471900 would break down to 11:05 instead of the expected
    // 13:05.
    void SetUp() override {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
};
// The variable exists so that the registration runs during static initialisation, before main
// starts the tests. GoogleTest takes ownership of the object and deletes it, so it must not be
// deleted here.
const auto* const berlin = testing::AddGlobalTestEnvironment(new BerlinTime);

// In the record this is 4,7,44,13,5,0: the year field counts from 1970, and summer time is two
// hours ahead of UTC, where it is 11:05.
constexpr platform::TimeValue july4th2014 = 1404471900;      // 4 July 2014 13:05:00 CEST
// What ReadClock gives for six zeros or six ones: 365 days of 86400 seconds plus 11 hours, as noon
// in Berlin is 11:00 UTC in winter. Written back, this moment becomes 1,1,1,12,0,0, which is no
// longer a blank clock.
constexpr platform::TimeValue blankClock = 31575600;         // 1 January 1971 12:00:00 CET
// In the record this is 24,12,50,18,30,15. It differs from july4th2014 in each of the six clock
// fields, so a mix-up of date and time shows in any of them.
constexpr platform::TimeValue christmasEve2020 = 1608831015; // 24 December 2020 18:30:15 CET

// The neighbours before the clock record. The tests compare whole files, so a write that touches
// these lines fails too. Line ends are plain \n here and go through Crlf when a file is put
// together.
const std::string others = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n";
// A record that holds text and has blanks after its bracket. Those blanks are part of the expected
// files as well, so they must be there after a save, although text after the bracket of the clock
// record is dropped.
const std::string version = "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n";

// A file with records (1,1), (1,2), the given clock record and the group-2 record.
std::string FileWithClock(const std::string& clockRecord) {
    // Builds the input files and the expected ones alike, so that two results can differ in record
    // (1,3) alone. The clock record is passed without a line end, which is added here.
    return Crlf(others + clockRecord + "\n" + version);
}

// ---------------------------------------------------------------------------------------------
// ReadClock

struct ReadCase {
    // Becomes part of the test's name through the lambda at the end of the instantiation, so keep
    // it unique, with letters and digits only.
    const char* name;
    std::string record; // the clock record line of the file
    // Member order, not file order: 2,1,1,3 in fields 3 to 6 is expected as {2, 3, 1, 1, ...}.
    GeneralSettings settings;
    platform::TimeValue time;
};

// Called by GoogleTest when it prints the parameter, so that a failure shows the case's name and
// not the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockRead : public testing::TestWithParam<ReadCase> {};

// Checks the conversion and that it is a pure read when the record exists. The time depends on the
// zone as well as on the fields: 1,1,0,0,59,59 is 00:59:59 on 1 January 1970 in Berlin, one hour
// ahead of UTC, and so gives -1.
TEST_P(ClockRead, GivesSettingsAndOneTimeValueTwice) {
    const ReadCase& c = GetParam();
    const std::string file = FileWithClock(c.record);
    LoadedDrive d(file);
    // Values that no case expects, so a member ReadClock forgets to set can't pass by chance.
    GeneralSettings settings{-5, -5, -5, -5, -5, -5};
    platform::TimeValue date = -5;
    platform::TimeValue time = -6;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, c.settings);
    EXPECT_EQ(date, c.time);
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(d.onDisk(), file); // reading writes nothing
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
        ReadCase{"tooBigNumberStopsReading",
                 "[1,3,2,1,1,3,4294967300,7,44,13,5,0,2,1,]",
                 {2, 3, 1, 1, 0, 0},
                 blankClock},
        ReadCase{"languageOutOfList",
                 "[1,3,2,1,1,3,0,0,0,0,0,0,2,12,]",
                 {2, 3, 1, 1, 2, 12},
                 blankClock}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// With record (1,3) absent, ReadClock completes the file before it reads: it appends the default
// record and takes its answers from that. Code that calls ReadClock must therefore expect the
// card's file to change.
TEST(ClockReadMissing, AppendsDefaultRecordAndReadsBlankClock) {
    LoadedDrive d(Crlf(others));
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(date, blankClock);
    EXPECT_EQ(time, blankClock);
    // The appended record has 1 in fields 3 to 6 and 0 in the rest. Its clock stays at zeros on
    // disk; the moment in blankClock is what reading makes of them and isn't written.
    EXPECT_EQ(d.onDisk(), Crlf(others + "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n"));
}

// The defaults must also come back when there is no file to complete, and reading must not bring
// one into being.
TEST(ClockReadMissing, NoFileReadsDefaults) {
    LoadedDrive d("", false);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(date, blankClock);
    EXPECT_FALSE(d.drive.exists(configtest::configName));
}

struct BadClockCase {
    const char* name;
    // Spliced into the record between frequency and autoRotation, so it must hold exactly six
    // values, with no comma at either end.
    std::string clock; // fields 7 to 12
};

void PrintTo(const BadClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockReadImpossible : public testing::TestWithParam<BadClockCase> {};

// ReadClock must fill the settings before it converts the clock, because the exception ends the
// call. The user's settings thus stay readable on a card whose clock makes no sense.
TEST_P(ClockReadImpossible, ThrowsAfterFillingSettings) {
    const BadClockCase& c = GetParam();
    const std::string file = FileWithClock("[1,3,2,1,1,3," + c.clock + ",2,7,]");
    LoadedDrive d(file);
    GeneralSettings settings;
    // Two different marks, so that the checks below notice an assignment to either one, and also a
    // value copied from one to the other.
    platform::TimeValue date = 77;
    platform::TimeValue time = 78;
    EXPECT_THROW(ReadClock(d.store, settings, date, time), platform::TimeConversionError);
    EXPECT_EQ(settings, (GeneralSettings{2, 3, 1, 1, 2, 7}));
    EXPECT_EQ(date, 77);
    EXPECT_EQ(time, 78);
    // A clock that can't be converted is left in the file as it is; ReadClock doesn't replace it
    // with a blank one.
    EXPECT_EQ(d.onDisk(), file);
}

// Each case breaks one limit or comes close to a blank clock without being one: 1,0,0,0,0,0 is
// neither six zeros nor six ones, so its month 0 is refused. The years at the ends of the 32-bit
// range guard the sum with 1970 against overflow. The last case, 0,0,-1970,-1,-1,-1, is what
// WriteClockFromTimes stores for moments it can't break down.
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
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// WriteClockRecord: the six general fields, the clock kept exactly.

struct WriteCase {
    const char* name;
    // The whole file before the call, not just the clock record, so that a case can also start
    // with comment lines or without the record.
    std::string before;
    // In member order; the write spreads them over the fields. {1, 2, 3, 4, 1, 5} gives 1,3,4,2 in
    // fields 3 to 6 and 1,5 in fields 13 and 14.
    GeneralSettings settings;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockWriteRecord : public testing::TestWithParam<WriteCase> {};

// WriteClockRecord carries the six clock fields over as numbers and doesn't turn them into a time,
// so a clock that makes ReadClock throw, such as 0,13,-71,24,60,60, survives a change of settings.
// The record is written anew from its numbers: 04 becomes 4, a short record is filled up with
// zeros, and text after the bracket goes. The settings are not checked against any range either.
TEST_P(ClockWriteRecord, WritesGeneralFieldsKeepsClock) {
    const WriteCase& c = GetParam();
    LoadedDrive d(c.before);
    WriteClockRecord(c.settings, d.store);
    // No save is called in between, so WriteClockRecord must have stored the file by the time it
    // returns.
    EXPECT_EQ(d.onDisk(), c.after);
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
        // A non-number ends the reading; the clock fields from there on are 0.
        WriteCase{"unreadableClockBecomesZero",
                  FileWithClock("[1,3,2,1,1,3,4,x,44,13,5,0,2,1,]"),
                  {2, 3, 1, 1, 2, 1},
                  FileWithClock("[1,3,2,1,1,3,4,0,0,0,0,0,2,1,]")},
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

// Guards the two mappings against each other: writing and reading must use the same field for each
// member. The values 1, 2, 3, 4 for the first four members make a swap among them visible.
TEST(ClockWriteRecordFile, ReadBackGivesTheSameSettingsAndTime) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteClockRecord(GeneralSettings{1, 2, 3, 4, 1, 9}, d.store);
    // A second store on the same file, so that the answer comes from what was saved and not from
    // what d.store still holds.
    CFileClass reloaded(configtest::configName);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(reloaded, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 2, 3, 4, 1, 9}));
    // The settings write was given no time, so this is the clock that the fixture already had.
    EXPECT_EQ(date, july4th2014);
}

// ---------------------------------------------------------------------------------------------
// WriteClockFromTimes: the whole record, day/month/year from `date`, h/m/s from `time`.

struct TimesCase {
    const char* name;
    std::string before;
    // Time comes before date here, as in the arguments of WriteClockFromTimes, while ReadClock
    // takes date before time. Both have the same type, so the compiler doesn't notice a swap; the
    // cases with date and time apart do.
    platform::TimeValue time;
    platform::TimeValue date;
    // Just the one line; the test wraps it with FileWithClock, so the neighbouring records must
    // come out unchanged.
    std::string clockRecord; // the record (1,3) afterwards
};

void PrintTo(const TimesCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockWriteFromTimes : public testing::TestWithParam<TimesCase> {};

// Some 292 thousand million years ahead. The year doesn't fit the int in struct tm, so localtime_r
// fails and the fallback fields are written.
constexpr platform::TimeValue unbreakableHigh = LLONG_MAX;
// The same failure at the other end of the range. It must lead to the same fallback fields as the
// high value.
constexpr platform::TimeValue unbreakableLow = LLONG_MIN;
// The local year of this moment is INT_MIN + 1900 + 59: a year that localtime_r can break down
// but whose field 9 (year - 1970) no 32-bit field can hold.
constexpr platform::TimeValue yearFieldOverflow = -67768038717580800;

// The two moments are broken down separately, and each fills its own half of the clock:
// july4th2014 as time and christmasEve2020 as date give 24,12,50,13,5,0. If one of them fails,
// only its half gets the fallback, 0,0,-1970 for the date or -1,-1,-1 for the time. The write
// itself reports nothing; it is ReadClock that later refuses such a clock.
TEST_P(ClockWriteFromTimes, WritesWholeRecord) {
    const TimesCase& c = GetParam();
    LoadedDrive d(c.before);
    // The settings are the same in each case and always give 2,1,1,3 and 2,1 around the clock, so
    // the cases differ in the six clock fields only.
    WriteClockFromTimes(GeneralSettings{2, 3, 1, 1, 2, 1}, d.store, c.time, c.date);
    EXPECT_EQ(d.onDisk(), FileWithClock(c.clockRecord));
}

// Moment 0 is written as 1,1,0,1,0,0, since it is one o'clock in Berlin, and -1 is a proper moment
// one second earlier, not an error mark. For yearFieldTooSmall the breakdown works, but the year
// field would be INT_MIN + 1959 - 1970, which is 11 below the smallest int; day and month then
// fall back together with the year, so no half-valid date is stored.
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

// Unlike WriteClockRecord, which leaves zeros in the clock of a record it had to append, this call
// fills in the clock at once. The file ends up with one record (1,3), not with a default one
// followed by the real one.
TEST(ClockWriteFromTimesFile, MissingRecordAppendedThenWritten) {
    LoadedDrive d(Crlf(others));
    WriteClockFromTimes(GeneralSettings{1, 2, 3, 4, 1, 6}, d.store, july4th2014, july4th2014);
    EXPECT_EQ(d.onDisk(), Crlf(others + "[1,3,1,3,4,2,4,7,44,13,5,0,1,6,]\n"));
}

// Reads through the store that did the writing, so its contents in memory must be up to date after
// the save as well. Date and time are the same moment on purpose: the record holds a single clock,
// and two different moments would come back as a mix of both.
TEST(ClockWriteFromTimesFile, WrittenClockReadsBack) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteClockFromTimes(GeneralSettings{1, 2, 3, 4, 1, 6}, d.store, christmasEve2020,
                        christmasEve2020);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings, (GeneralSettings{1, 2, 3, 4, 1, 6}));
    EXPECT_EQ(date, christmasEve2020);
    EXPECT_EQ(time, christmasEve2020);
}

// The fallback fields 0,0,-1970,-1,-1,-1 are neither six zeros nor six ones, so they don't count
// as a blank clock. Whoever stores a moment that can't be broken down must expect the next
// ReadClock to throw.
TEST(ClockWriteFromTimesFile, UnbrokenClockDoesNotReadBack) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteClockFromTimes(GeneralSettings{2, 3, 1, 1, 2, 1}, d.store, unbreakableHigh,
                        unbreakableHigh);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    EXPECT_THROW(ReadClock(d.store, settings, date, time), platform::TimeConversionError);
}

} // namespace
