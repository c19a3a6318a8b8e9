// SPDX-License-Identifier: GPL-3.0-or-later
// The setting catalogue: its table holds together, and the record rules every writer obeys.

#include "config/SettingCatalogue.h"
#include "i18n/LanguageNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

// Lowers a copy byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char above 0x7F can have.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Uniqueness counts within one setting only: 3 is both time-lapse in photo-mode and off in
// auto-power-off.
TEST(SettingCatalogue, EveryValueHasOneNameAndOneNumberWithinItsSetting) {
    for (const SettingKey& setting : AllSettingKeys()) {
        std::set<std::string> names;
        std::set<int> numbers;
        for (const SettingValue& value : setting.values) {
            // Names are compared in lower case because ValueNumber ignores case; "Off" beside
            // "off" would make the lookup ambiguous. The second member of insert's result is false
            // for a duplicate.
            EXPECT_TRUE(names.insert(Lower(value.name)).second) << setting.key << " " << value.name;
            EXPECT_TRUE(numbers.insert(value.number).second) << setting.key << " " << value.number;
            EXPECT_FALSE(value.control.empty()) << setting.key << " " << value.name;
            // A value without a text key is shown by its label, so one of them is there.
            EXPECT_NE(value.textKey.empty(), value.label.empty())
                << setting.key << " " << value.name;
        }
    }
}

TEST(SettingCatalogue, KeysAreUniqueAndFieldsBelongToOneSettingEach) {
    std::set<std::string_view> keys;
    // Group, item and field together name one place in the file. Two settings with the same triple
    // would overwrite each other's value.
    std::set<std::tuple<int, int, int>> fields;
    for (const SettingKey& setting : AllSettingKeys()) {
        EXPECT_TRUE(keys.insert(setting.key).second) << setting.key;
        EXPECT_TRUE(fields.insert({setting.group, setting.item, setting.field}).second)
            << setting.key;
        // Fields 1 and 2 hold the group and item by which a record is found, so a setting there
        // would change the record's identity.
        EXPECT_GE(setting.field, 3) << setting.key;
        // AsStored zeroes whatever lies behind the last kept field, so a setting placed there
        // would be lost. For the photo record that is field 5, for the video record field 4.
        EXPECT_LE(setting.field, LastKeptField(setting.Record())) << setting.key;
    }
}

// SettingKeys and FindSettingKey serve the command line and leave frequency out; FindAnySettingKey
// still reaches it. Keys must match in case, so "Photo-Mode" finds nothing, while the names of
// values may be written in any case.
TEST(SettingCatalogue, CommandLineNamesKeepTheirOrderAndLeaveTheHiddenFrequencyOut) {
    std::vector<std::string_view> keys;
    for (const SettingKey& setting : SettingKeys())
        keys.push_back(setting.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"photo-resolution", "photo-mode", "interval",
                                                   "fhd", "hd", "tv-type", "auto-power-off",
                                                   "auto-rotation", "language"}));
    EXPECT_EQ(FindSettingKey("frequency"), nullptr);
    // ASSERT, not EXPECT: the next line dereferences the pointer, and an EXPECT would carry on
    // with null.
    ASSERT_NE(FindAnySettingKey("frequency"), nullptr);
    EXPECT_EQ(FindAnySettingKey("frequency")->field, 6);
    EXPECT_EQ(FindSettingKey("Photo-Mode"), nullptr);
}

// The numbers start at 1, so entry i of the list has number i + 1: simplified chinese is number 8
// and stands at index 7. Inserting a language in the middle would shift the meaning of the numbers
// already stored. The 0 left by ResetAllRecords is none of them.
TEST(SettingCatalogue, LanguageValuesAreTheLanguageListInCameraOrder) {
    const SettingKey* language = FindSettingKey(LanguageKey);
    ASSERT_NE(language, nullptr);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(language->values.size(), LanguageNumbers.size());
    for (std::size_t i = 0; i < LanguageNumbers.size(); ++i) {
        EXPECT_EQ(language->values[i].name, LanguageNumbers[i]);
        EXPECT_EQ(language->values[i].number, static_cast<int>(i + 1));
    }
}

struct NameCase {
    std::string_view key;
    std::string_view name;
    // Empty when the setting has no value of that name.
    std::optional<int> number;
};

class ValueNames : public testing::TestWithParam<NameCase> {};

TEST_P(ValueNames, ReadWithoutRegardToCase) {
    const SettingKey* setting = FindSettingKey(GetParam().key);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(ValueNumber(*setting, GetParam().name), GetParam().number);
}

// Only a whole name counts. "Chinese" is just a part of "simplified chinese", "2" is a number and
// not a name, and the empty text matches nothing; all three give no number.
INSTANTIATE_TEST_SUITE_P(Catalogue, ValueNames,
                         testing::Values(NameCase{"photo-mode", "time-lapse", 3},
                                         NameCase{"photo-mode", "TIME-LAPSE", 3},
                                         NameCase{"auto-power-off", "off", 3},
                                         NameCase{"auto-power-off", "2", {}},
                                         NameCase{"language", "simplified chinese", 8},
                                         NameCase{"language", "Chinese", {}},
                                         NameCase{"hd", "", {}}));

// A record can hold any number, so ValueName must answer for those outside the table as well. It
// puts the number into the text, which keeps 0 and -7 apart.
TEST(SettingCatalogue, NumbersOutsideTheNumberingReadAsUnknown) {
    const SettingKey& powerOff = *FindSettingKey("auto-power-off");
    EXPECT_EQ(ValueName(powerOff, 3), "off");
    EXPECT_EQ(ValueName(powerOff, 0), "unknown (0)");
    EXPECT_EQ(ValueName(powerOff, -7), "unknown (-7)");
}

// The search stays within the given setting, so "Pal" is null for photo-mode. Null also stands for
// a control shared by several values, and callers have to expect both.
TEST(SettingCatalogue, ControlsNameOneValueOnlyInARowOfButtons) {
    const SettingKey& mode = *FindSettingKey("photo-mode");
    ASSERT_NE(FindValueByControl(mode, "TimeLapse"), nullptr);
    EXPECT_EQ(FindValueByControl(mode, "TimeLapse")->number, 3);
    EXPECT_EQ(FindValueByControl(mode, "Burst")->number, 2);
    EXPECT_EQ(FindValueByControl(mode, "Pal"), nullptr);
    // Every interval is an item of the same list: the list alone names none of them.
    EXPECT_EQ(FindValueByControl(*FindSettingKey("interval"), "IntervalList"), nullptr);
}

struct StoredCase {
    const char* name;
    RecordValues before;
    RecordValues after;
};

class RecordAsStored : public testing::TestWithParam<StoredCase> {};

// The second check applies the rule to its own result. If that changed anything, a record would
// differ after each further save.
TEST_P(RecordAsStored, KeepsOwnFieldsAndZeroesTheRest) {
    EXPECT_EQ(AsStored(GetParam().before), GetParam().after);
    // What a tidy stored is not tidied again.
    EXPECT_EQ(AsStored(GetParam().after), GetParam().after);
}

// The first entry is field 1. Tidying cuts off fields and mends one value, but limits none: 7, -2
// and 9 in the photo record stay. Only there does a 0 in field 5 become 1; the video record {1, 2,
// 1, 0, ...} keeps its zeros. The general record uses all 14 fields, so its clock passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Catalogue, RecordAsStored,
                         testing::Values(StoredCase{"PhotoStrayFields",
                                                    {1, 1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9},
                                                    {1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"PhotoIntervalZeroIsFiveSeconds",
                                                    {1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    {1, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"PhotoDefaultLosesItsSixthField",
                                                    {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"PhotoUnknownValuesStay",
                                                    {1, 1, 7, -2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    {1, 1, 7, -2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"VideoKeepsTwoFields",
                                                    {1, 2, 2, 2, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1},
                                                    {1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"VideoIntervalRuleDoesNotApply",
                                                    {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                    {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         StoredCase{"GeneralKeepsItsClock",
                                                    {1, 3, 2, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 12},
                                                    {1, 3, 2, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields 3 to 6 are ones whatever the record, also for {2, 7}, which has a text form of its own.
// The photo record keeps only fields up to 5, so AsStored turns the sixth field of its default
// back into 0.
TEST(SettingCatalogue, DefaultRecordIsOnesThenZeros) {
    EXPECT_EQ(DefaultRecord(photoRecord), (RecordValues{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DefaultRecord({2, 7}), (RecordValues{2, 7, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
