// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks platform::LoadResource both ways: one resource that exists is compared byte for byte, and
// each MissingCase row asks for a type and number that must give no value.
TEST(Resources, SettingsTemplateIsTheWholeFirstSettingsFile) {
    const std::string expected = "[Setting]\r\nLanguage=Chinese\r\n";
    // 11 bytes for the first line and 18 for the second, line ends included; this checks the
    // literal itself before it serves as the measure.
    ASSERT_EQ(expected.size(), 29u);
    EXPECT_EQ(platform::LoadResource("OWNER_DATA", 282), expected);
}

struct MissingCase {
    const char* name;
    const char* type;
    int number;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class ResourcesMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(ResourcesMissing, GiveNothing) {
    EXPECT_EQ(platform::LoadResource(GetParam().type, GetParam().number), std::nullopt);
}

// Two rows pair a wrong type with a number in use, so the number alone must not find a resource;
// -350 would find one if its sign were lost.
INSTANTIATE_TEST_SUITE_P(Cases, ResourcesMissing,
                         testing::Values(MissingCase{"numberBelowTheTemplate", "OWNER_DATA", 281},
                                         MissingCase{"gapBetweenLanguages", "OWNER_DATA", 354},
                                         MissingCase{"pastTheLastLanguage", "OWNER_DATA", 363},
                                         MissingCase{"negativeNumber", "OWNER_DATA", -350},
                                         MissingCase{"otherType", "PNG", 350},
                                         MissingCase{"emptyType", "", 282}),
                         [](const testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
