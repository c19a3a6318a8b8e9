// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/VersionOrder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct OrderCase {
    std::string older;
    std::string newer;
    friend void PrintTo(const OrderCase& c, std::ostream* out) {
        *out << testing::PrintToString(c.older) << " < " << testing::PrintToString(c.newer);
    }
};

class VersionOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrder, NewerIsNewerBothWaysRound) {
    const OrderCase& c = GetParam();
    EXPECT_LT(CompareVersions(c.older, c.newer), 0);
    EXPECT_GT(CompareVersions(c.newer, c.older), 0);
    EXPECT_TRUE(IsNewerVersion(c.newer, c.older));
    EXPECT_FALSE(IsNewerVersion(c.older, c.newer));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionOrder,
    testing::Values(
        OrderCase{"V1.9", "V2.0"}, OrderCase{"V1.9", "V1.10"}, OrderCase{"V1.9", "V1.9a"},
        OrderCase{"V1.9", "V1.9.1"}, OrderCase{"V2.99", "V10.0"}, OrderCase{"", "V1"},
        OrderCase{"1", "2"}, OrderCase{"V1.9a", "V1.9b"}, OrderCase{"V1.9z", "V1.10"},
        // Numbers longer than any machine integer still compare by value.
        OrderCase{std::string(40, '9'), "1" + std::string(40, '0')},
        // Leading zeros don't change a number; the texts still differ, so they are not equal.
        OrderCase{"V1.09", "V1.9"}, OrderCase{"V01.10", "V1.11"},
        // Where one has text and the other a number, text below "0" sorts before the number and
        // text above "9" after it; other text compares by unsigned bytes.
        OrderCase{"-1", "1"}, OrderCase{"99", "a"}, OrderCase{"v1", "v1\xE9"},
        // Letters compare without case; only the bytes tell otherwise equal texts apart.
        OrderCase{"v1", "V9"}, OrderCase{"v1.00", "V2.00"}, OrderCase{"V1.9", "v1.9"},
        // A suffix from "-" down is a pre-release: before its release, after the one before.
        OrderCase{"V2.00-rc1", "V2.00"}, OrderCase{"V2.00-rc1", "V2.00-rc2"},
        OrderCase{"V1.99", "V2.00-rc1"}, OrderCase{"V2.00-rc1", "V2.00a"},
        OrderCase{"V2.00!", "V2.00-rc"}, OrderCase{"V2.00-", "V2.00-rc"},
        OrderCase{"V2.00-rc", "V2.00~beta"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(VersionOrderEquality, OnlyEqualTextsAreEqual) {
    for (const char* text : {"", "V1.9", "V1.09", "007", "a1b2c3"}) {
        EXPECT_EQ(CompareVersions(text, text), 0) << text;
        EXPECT_FALSE(IsNewerVersion(text, text)) << text;
    }
}

TEST(VersionLine, OnlyANumberOfTheCamerasOwnLetters) {
    const struct {
        const char* offered;
        const char* installed;
        bool sameLine;
    } cases[] = {
        {"V2.00", "V1.9", true}, {"v2.00", "V1.9", true}, {"V2.00-rc1", "V1.9", true},
        {"V2.00", "", true},     {"V2.00", "0", true},    {"2.00", "1.9", true},
        {"zzz", "V1.9", false},  {"zzz", "", false},      {"X9", "V1.9", false},
        {"VV2", "V1.9", false},  {"", "V1.9", false},     {"2.0", "V1.9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameVersionLine(c.offered, c.installed), c.sameLine)
            << c.offered << " for " << c.installed;
}

} // namespace
