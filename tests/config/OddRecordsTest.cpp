// SPDX-License-Identifier: GPL-3.0-or-later
// Files written by other hands: lines ended by a lone CR, records holding a NUL or a word where a
// number belongs. Their records are read as they are meant and never rewritten by a change that
// does not touch them.

#include "config/ConfigRecord.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "config/SettingCatalogue.h"
#include "config/SettingRecords.h"
#include "tests/config/ClockTestSupport.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

using configtest::Crlf;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;

// Fixture files are loaded into a store, and both the lines it holds and the bytes on disk after a
// write are compared. Two levels are covered: ReadClock followed by WriteClockRecord on a whole
// file, and UpdateRecord on a single line. Both rest on one rule, that a field is rewritten when
// the wanted value differs from what the field reads as. ReadClock has to come first, because it
// fills the settings that WriteClockRecord writes back.
TEST(LineEnds, LoneCrEndsALineAsCrLfAndLfDo) {
    LoadedDrive cr(Fixture("cr-only.ActionConfig"));
    LoadedDrive crlf(Fixture("typical.ActionConfig"));

    EXPECT_EQ(HeldLines(cr.store), HeldLines(crlf.store));
    // Comparing the two loads alone would also pass if both were wrong in the same way, so the
    // lines are spelled out too. Held lines end in LF whatever ended them on disk.
    EXPECT_EQ(HeldLines(cr.store),
              (configtest::Lines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"}));
}

// Opening and closing the window writes the general record back with the values it read.
TEST(LineEnds, CrOnlyFileKeepsClockTvTypeAndFirmwareThroughAWriteBack) {
    LoadedDrive d(Fixture("cr-only.ActionConfig"));
    GeneralSettings settings{};
    platform::TimeValue date{};
    platform::TimeValue time{};
    ReadClock(d.store, settings, date, time);

    WriteGeneralRecord(settings, d.store);

    // Written back with CR LF, as every save is; every record as it was.
    EXPECT_EQ(d.OnDisk(), Fixture("typical.ActionConfig"));
    VersionTexts texts;
    ReadVersionStrings(d.store, texts);
    EXPECT_EQ(texts.version, "V1.00");
}

TEST(OddRecord, WriteBackOfTheValuesItReadLeavesTheFileByteForByte) {
    const std::string bytes = Fixture("nul-in-clock.ActionConfig");
    LoadedDrive d(bytes);
    GeneralSettings settings{};
    platform::TimeValue date{};
    platform::TimeValue time{};
    ReadClock(d.store, settings, date, time);

    WriteGeneralRecord(settings, d.store);

    EXPECT_EQ(d.OnDisk(), bytes);
}

TEST(OddRecord, ChangeToAnotherFieldKeepsTheClockThatDidNotRead) {
    LoadedDrive d(Fixture("nul-in-clock.ActionConfig"));
    GeneralSettings settings{};
    platform::TimeValue date{};
    platform::TimeValue time{};
    ReadClock(d.store, settings, date, time);
    settings.tvType = 1;

    WriteGeneralRecord(settings, d.store);

    EXPECT_EQ(configtest::HeldLines(d.store)[2],
              std::string("[1,3,1,1,1,3\0,4,7,44,13,5,0,2,1,]\n", 34));
    EXPECT_NE(d.OnDisk().find(std::string("[1,3,1,1,1,3\0,4,7,44,13,5,0,2,1,]\r\n", 35)),
              std::string::npos);
}

// A setting changed from the catalogue, as the command line does, in a record with blanks
// around its numbers: the fields that did not read keep their bytes instead of becoming zeros.
TEST(OddRecord, SettingChangeKeepsTheFieldsBesideBlanks) {
    LoadedDrive d(Crlf(rec11 + "\n[1, 3, 2 ,1,1,3,4,7,44,13,5,0,2,1,]\n"));
    WriteSetting(d.store, *FindSettingKey("auto-rotation"), 1);
    EXPECT_EQ(d.OnDisk(), Crlf(rec11 + "\n[1, 3, 2 ,1,1,3,4,7,44,13,5,0,1,1,]\n"));
}

// `set` and a click store a setting through WriteSetting: on a record that does not read whole,
// only the field of the setting gets new text.
TEST(OddRecord, WriteSettingKeepsTheFieldsThatDidNotRead) {
    struct Case {
        const char* key;
        int number;
        std::string line;
    };
    const Case cases[] = {
        {"tv-type", 1, std::string("[1,3,1,1,1,3\0,4,7,44,13,5,0,2,1,]\n", 34)},
        {"auto-power-off", 3, std::string("[1,3,2,3,1,3\0,4,7,44,13,5,0,2,1,]\n", 34)},
        {"language", 5, std::string("[1,3,2,1,1,3\0,4,7,44,13,5,0,2,5,]\n", 34)},
    };
    for (const Case& c : cases) {
        LoadedDrive d(Fixture("nul-in-clock.ActionConfig"));
        EXPECT_TRUE(WriteSetting(d.store, *FindSettingKey(c.key), c.number)) << c.key;
        EXPECT_EQ(configtest::HeldLines(d.store)[2], c.line) << c.key;
    }
}

struct UpdateCase {
    const char* name;
    std::string before;
    // All fourteen numbers of the record, group and item first, as the caller wants them to read
    // afterwards.
    RecordValues values;
    std::string after;
};

// Makes a failing case show its name instead of a dump of the structure. The test library finds it
// by argument type, so it has to stay in the namespace of UpdateCase.
void PrintTo(const UpdateCase& c, std::ostream* out) {
    *out << c.name;
}

class UpdateRecordCases : public testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateRecordCases, ChangesOnlyTheFieldsWhoseValueChanges) {
    const UpdateCase& c = GetParam();
    // UpdateRecord edits the line in place and the parameter is constant, so the test works on a
    // copy.
    std::string line = c.before;

    UpdateRecord(c.values, line);

    EXPECT_EQ(line, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateRecordCases,
                         testing::Values(UpdateCase{"numericLineTakesTheNumericForm",
                                                    "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\n",
                                                    {1, 3, 1, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 1},
                                                    "[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n"},
                                         UpdateCase{"sameValuesKeepOddBytes",
                                                    " [1, 3,2,1,1,3,x,7,]\n",
                                                    {1, 3, 2, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    " [1, 3,2,1,1,3,x,7,]\n"},
                                         UpdateCase{"wordKeptWhenAnotherFieldChanges",
                                                    "[1,3,2,1,1,3,x,7,44,13,5,0,2,1,]\n",
                                                    {1, 3, 2, 9, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    "[1,3,2,9,1,3,x,7,44,13,5,0,2,1,]\n"},
                                         UpdateCase{"fieldAfterTheWordGetsItsNewValue",
                                                    "[1,3,2,1,1,3,x,7,44,13,5,0,2,1,]\n",
                                                    {1, 3, 2, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 5},
                                                    "[1,3,2,1,1,3,x,7,44,13,5,0,2,5,]\n"},
                                         UpdateCase{"thirteenFieldsGainNoEmptyField",
                                                    "[1,3,2,1,1,3,4,7,44,13,5,0,2,]\n",
                                                    {1, 3, 1, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 0},
                                                    "[1,3,1,1,1,3,4,7,44,13,5,0,2,]\n"},
                                         UpdateCase{"shortLineFilledUp",
                                                    "[1,3,x]\n",
                                                    {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
                                                    "[1,3,x,0,0,0,0,0,0,0,0,0,0,7,]\n"}),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
