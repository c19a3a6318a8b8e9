// SPDX-License-Identifier: GPL-3.0-or-later
// `clock sync` and `clock set`: what lands in record (1,3), what is printed, what is refused.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include "config/ConfigRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Gives the record by index, one less than the field number: 0 and 1 are the record's own numbers
// (1,3), 6 to 8 day, month and years since 1970, 9 to 11 hour, minute and second. The rest are
// general settings, which a clock command must keep.
RecordValues ClockRecord(const GuiDrive& drive) {
    RecordValues values{};
    ParseRecord(Record(drive.Config(), 1, 3), values);
    return values;
}

// Seconds since midnight of the clock fields 10 to 12.
int SecondOfDay(const RecordValues& values) {
    // 04:40:00 gives 4 * 3600 + 40 * 60 + 0 = 16800. The date is left out, so a difference of two
    // results holds within one day.
    return values[9] * 3600 + values[10] * 60 + values[11];
}

TEST(ClockSync, EveryCameraOfTheRigGetsTheSameSecond) {
    GuiDrive first("rig-first.ActionConfig");
    GuiDrive second("rig-second.ActionConfig");
    GuiDrive third("typical.ActionConfig");
    CliWorld world; // the real PC clock
    world.mounted = {{first.Root(), "A"}, {second.Root(), "B"}, {third.Root(), "C"}};
    // Read before the command runs, so the time written can't be earlier and the gap below is zero
    // or more.
    const auto before = platform::BreakDownLocalTime(platform::CurrentTime());

    const auto result = RunInProcess({"clock", "sync", "--all"}, world);

    ASSERT_EQ(result.status, 0) << result.err;
    const RecordValues clock = ClockRecord(first);
    // Compares day to second exactly, with no tolerance. If the time were read anew for each
    // camera, a second could pass between two of them and the fields would differ.
    for (const GuiDrive* drive : {&second, &third})
        for (std::size_t field = 6; field < 12; ++field)
            EXPECT_EQ(ClockRecord(*drive)[field], clock[field]) << "field " << field + 1;
    EXPECT_EQ(clock[6], before->day);
    EXPECT_EQ(clock[8], before->year - 1970);
    // Midnight may pass in between; any other gap means the clock was not the PC's.
    const int gap =
        SecondOfDay(clock) - (before->hour * 3600 + before->minute * 60 + before->second);
    // Five seconds leave room for a slow run; a wrong time zone would be off by far more.
    EXPECT_TRUE(gap >= 0 && gap <= 5) << gap;
    // The general fields stay: rig-second is NTSC, Off, Auto, On, German.
    const RecordValues kept = ClockRecord(second);
    // The first six fields lie before the clock and the last two after it, so both ends of the
    // record are checked.
    EXPECT_EQ(std::vector<int>(kept.begin(), kept.begin() + 6),
              (std::vector<int>{1, 3, 2, 3, 1, 3}));
    EXPECT_EQ(kept[12], 2);
    EXPECT_EQ(kept[13], 3);
}

TEST(ClockSync, PrintsTheTimeWrittenWithItsZoneAndTheUnplugReminder) {
    GuiDrive drive("rig-first.ActionConfig");
    CliWorld world;
    world.now = 1'500'000'000; // 2017-07-14 04:40:00 in Berlin, summer time
    // The one mounted camera is used without being named, yet the message still begins with its
    // folder.
    world.mounted = {{drive.Root(), "A"}};

    const auto result = RunInProcess({"clock", "sync"}, world);

    EXPECT_EQ(result.out, drive.Root().string() +
                              ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n"
                              "Unplug each camera so that its new clock takes effect.\n");
    // The year is stored as 2017 - 1970 = 47, and the hour is local time: 02:40 UTC is 04:40 in
    // Berlin.
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,1,1,1,1,14,7,47,4,40,0,1,1,]");
}

// A clock no time value can hold is what a sync repairs; the general fields survive it.
TEST(ClockSync, ReplacesAClockTheWindowCouldNotRead) {
    GuiDrive drive("");
    // Day 0, month 13, hour 25, minute 61 and second 61 are all out of range. Binary mode keeps
    // the \r\n as written, and the temporary stream closes at the end of the statement, before the
    // command reads the file.
    std::ofstream(drive.Root() / "ActionConfig", std::ios::binary)
        << "[1,3,2,3,1,3,0,13,54,25,61,61,2,4,]\r\n";
    CliWorld world;
    world.now = 1'500'000'000;

    const auto result = RunInProcess({"clock", "sync", drive.Root().string()}, world);

    EXPECT_EQ(result.status, 0) << result.err;
    // The whole file is compared, so the line ending must survive as well as the fields around the
    // clock.
    EXPECT_EQ(drive.Config(), "[1,3,2,3,1,3,14,7,47,4,40,0,2,4,]\r\n");
}

// Sync With PC of the date and time dialog writes the same record, a few seconds apart at most.
TEST(ClockSync, WritesWhatSyncWithPcWrites) {
    // Both drives start from the same fixture, so a differing general field can only come from one
    // of the two writers.
    GuiDrive cliDrive("rig-second.ActionConfig");
    GuiDrive windowDrive("rig-second.ActionConfig");
    {
        // The block ends the window's session before the command line takes its turn and the
        // records are read.
        DriverSession program(windowDrive);
        ASSERT_EQ(program.Act("click GeneralPage SetClock"), "ok");
        ASSERT_EQ(program.Act("click DateTimeSet SyncWithPc"), "ok");
    }

    ASSERT_EQ(RunInProcess({"clock", "sync", cliDrive.Root().string()}).status, 0);

    const RecordValues cli = ClockRecord(cliDrive);
    const RecordValues window = ClockRecord(windowDrive);
    // Indexes 9 to 11, the time of day, are left out as the two syncs run one after the other; the
    // gap below covers them.
    for (const std::size_t field : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13})
        EXPECT_EQ(cli[field], window[field]) << "field " << field + 1;
    // The window wrote first, so the command line's time is the later one and the gap must not be
    // negative.
    const int gap = SecondOfDay(cli) - SecondOfDay(window);
    EXPECT_TRUE(gap >= 0 && gap <= 10) << gap;
}

struct RefusedClock {
    const char* name;
    const char* text;
    // A part of the message, enough to tell which rule refused the text.
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const RefusedClock& clock) {
    return out << clock.name;
}

class ClockSetRefuses : public testing::TestWithParam<RefusedClock> {};

TEST_P(ClockSetRefuses, WithTheReasonAndWritesNothing) {
    GuiDrive drive("rig-first.ActionConfig");
    const std::string before = drive.Config();

    // Date and time go in as one argument, blank included, as a quoted string would from a shell.
    const auto result = RunInProcess({"clock", "set", GetParam().text, drive.Root().string()});

    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
    EXPECT_EQ(drive.Config(), before);
}

// Three kinds of refusal: a well-formed date that doesn't exist (2015 is no leap year), a real
// moment the camera's clock can't take, and a text of the wrong form. Month 13 and hour 24 belong
// to the last kind and get the format hint, not "is not a day".
INSTANTIATE_TEST_SUITE_P(
    DaysAndForms, ClockSetRefuses,
    testing::Values(RefusedClock{"NoLeapDay", "2015-02-29 10:00:00", "2015-02-29 is not a day"},
                    RefusedClock{"ThirtyFirstOfApril", "2016-04-31 10:00:00", "is not a day"},
                    RefusedClock{"BeforeTheCameraClock", "1969-12-31 23:00:00",
                                 "starts on 1970-01-02"},
                    RefusedClock{"FirstDayOf1970", "1970-01-01 12:00:00", "starts on 1970-01-02"},
                    RefusedClock{"TheBlankClock", "1971-01-01 01:01:01", "never set"},
                    RefusedClock{"Month13", "2015-13-01 10:00:00", "YYYY-MM-DD HH:MM:SS"},
                    RefusedClock{"Hour24", "2015-01-01 24:00:00", "YYYY-MM-DD HH:MM:SS"},
                    RefusedClock{"NoSeconds", "2015-01-01 10:00", "YYYY-MM-DD HH:MM:SS"},
                    RefusedClock{"SlashDate", "2015/01/01 10:00:00", "YYYY-MM-DD HH:MM:SS"},
                    RefusedClock{"TwoDigitYear", "15-01-01 10:00:00", "YYYY-MM-DD HH:MM:SS"}),
    [](const testing::TestParamInfo<RefusedClock>& info) { return std::string(info.param.name); });

// A PC clock the camera can't hold is refused as `clock set` refuses it, in the same words.
struct RefusedPcClock {
    const char* name;
    long long now; // seconds since 1970 UTC; the tests run in Berlin
    // The full message between the program's name and the line end, compared exactly, unlike the
    // partial reasons of `clock set`.
    const char* said;
};

std::ostream& operator<<(std::ostream& out, const RefusedPcClock& clock) {
    return out << clock.name;
}

class ClockSyncRefuses : public testing::TestWithParam<RefusedPcClock> {};

TEST_P(ClockSyncRefuses, APcClockTheCameraCantHold) {
    GuiDrive drive("rig-first.ActionConfig");
    const std::string before = drive.Config();
    CliWorld world;
    world.now = GetParam().now;

    const auto sync = RunInProcess({"clock", "sync", drive.Root().string()}, world);

    // Status 2, where `clock set` gives 1 for the same moment: the command line is right here and
    // the PC's clock is at fault.
    EXPECT_EQ(sync.status, 2);
    EXPECT_EQ(sync.err, std::string("action-companion-cli: ") + GetParam().said + "\n");
    EXPECT_EQ(drive.Config(), before);
}

// Berlin is an hour ahead of UTC in winter. -3601 + 3600 is one second before 1970 began there.
// 31536000 is 365 days, the start of 1971 in UTC; taking off 3600 gives midnight in Berlin, and
// 3661 adds one hour, one minute and one second.
INSTANTIATE_TEST_SUITE_P(
    PcClocks, ClockSyncRefuses,
    testing::Values(RefusedPcClock{"BeforeTheCameraClock", -3601,
                                   "can't set the camera clock to 1969-12-31 23:59:59: the "
                                   "camera's clock starts on 1970-01-02"},
                    RefusedPcClock{"TheBlankClock", 31536000 - 3600 + 3661,
                                   "can't set the camera clock to 1971-01-01 01:01:01: "
                                   "1971-01-01 01:01:01 is how the camera marks a clock that "
                                   "was never set"}),
    [](const testing::TestParamInfo<RefusedPcClock>& info) {
        return std::string(info.param.name);
    });

// `clock set` says the same words for the same moment.
TEST(ClockSet, RefusesInTheWordsOfEveryClockWriter) {
    GuiDrive drive("rig-first.ActionConfig");
    const auto set = RunInProcess({"clock", "set", "1971-01-01 01:01:01", drive.Root().string()});
    // The line end in the searched text makes sure that nothing follows the shared words.
    EXPECT_NE(set.err.find("can't set the camera clock to 1971-01-01 01:01:01: 1971-01-01 "
                           "01:01:01 is how the camera marks a clock that was never set\n"),
              std::string::npos)
        << set.err;
}

// Three writes to the same drive, each replacing the clock of the one before, while the general
// fields 2,3,1,3 and 2,3 stay.
TEST(ClockSet, WritesTheDayAndTimeAtTheEdgesOfTheRange) {
    GuiDrive drive("rig-second.ActionConfig");

    // The earliest day accepted: the year 1970 is stored as 0.
    EXPECT_EQ(RunInProcess({"clock", "set", "1970-01-02 00:00:00", drive.Root().string()}).status,
              0);
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,3,1,3,2,1,0,0,0,0,2,3,]");
    // The last moment a four-digit year can express, stored as 9999 - 1970 = 8029.
    EXPECT_EQ(RunInProcess({"clock", "set", "9999-12-31 23:59:59", drive.Root().string()}).status,
              0);
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,3,1,3,31,12,8029,23,59,59,2,3,]");
    // The leap day of 2016 is accepted, the counterpart of the refused 2015-02-29.
    EXPECT_EQ(RunInProcess({"clock", "set", "2016-02-29 12:00:00", drive.Root().string()}).status,
              0);
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,3,1,3,29,2,46,12,0,0,2,3,]");
}

} // namespace
