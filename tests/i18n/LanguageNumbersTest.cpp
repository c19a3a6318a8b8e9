// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Pins the link between the language numbers 1 to 9 and their names in both directions, and what
// happens beside it: an unlisted number gives "English", an unlisted name gives no number. Three
// parameterized suites run one short body each over a list of values. They share no state, so a
// case can join one list without touching the others.
struct NumberCase {
    int number;
    const char* name;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.number;
}

class LanguageNumbersBothWays : public testing::TestWithParam<NumberCase> {};

TEST_P(LanguageNumbersBothWays, NameAndNumberMatch) {
    EXPECT_EQ(LanguageNameForNumber(GetParam().number), GetParam().name);
    EXPECT_EQ(LanguageNumberForName(GetParam().name), GetParam().number);
    // The table is indexed from zero while the numbers start at 1, so number 9 is found at index
    // 8.
    EXPECT_EQ(LanguageNumbers[static_cast<size_t>(GetParam().number - 1)], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Camera, LanguageNumbersBothWays,
                         testing::Values(NumberCase{1, "English"}, NumberCase{2, "French"},
                                         NumberCase{3, "German"}, NumberCase{4, "Italian"},
                                         NumberCase{5, "Japanese"}, NumberCase{6, "Spanish"},
                                         NumberCase{7, "Korean"},
                                         NumberCase{8, "Simplified Chinese"},
                                         NumberCase{9, "Traditional Chinese"}),
                         [](const testing::TestParamInfo<NumberCase>& info) {
                             // The number serves as test name because GoogleTest accepts no spaces
                             // there, which "Simplified Chinese" contains.
                             return std::to_string(info.param.number);
                         });

class LanguageNumberOutside : public testing::TestWithParam<int> {};

TEST_P(LanguageNumberOutside, MeansEnglish) {
    EXPECT_EQ(LanguageNameForNumber(GetParam()), "English");
}

// 0 and 10 are the direct neighbours of the valid range; the two extremes would expose arithmetic
// done before the range check.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageNumberOutside,
                         testing::Values(0, -1, 10, INT_MIN, INT_MAX));

class LanguageNameUnknown : public testing::TestWithParam<const char*> {};

TEST_P(LanguageNameUnknown, HasNoNumber) {
    EXPECT_EQ(LanguageNumberForName(GetParam()), std::nullopt);
}

// Near misses: wrong case, a trailing space, an underscore for the space. Only an exact match
// counts.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageNameUnknown,
                         testing::Values("english", "Chinese", "", "Korean ",
                                         "Simplified_Chinese"));

} // namespace
