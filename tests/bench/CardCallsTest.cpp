// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/CardCalls.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using bench::CardCalls;

// Checks how a log of file system calls on the card is split between one process and the others,
// and how the growth between two counts is worded. Each log case gives the text and the counts
// expected on both sides, so a call credited to the wrong side shows up twice.
struct LogCase {
    const char* what;
    const char* log;
    CardCalls own;
    CardCalls others;
};

void PrintTo(const LogCase& logCase, std::ostream* out) {
    *out << logCase.what;
}

class SplitCallLogTest : public testing::TestWithParam<LogCase> {};

// The idle row counts the window's process (100) and its children, never another program that
// looked at the card meanwhile.
TEST_P(SplitCallLogTest, CountsTheProcessAndItsChildrenApartFromOthers) {
    const bench::CallsOfProcess split = bench::SplitCallLog(GetParam().log, 100);
    EXPECT_EQ(split.own, GetParam().own) << GetParam().what;
    EXPECT_EQ(split.others, GetParam().others) << GetParam().what;
}

// A counted line holds the kind, the path, the process and its parent: "reads /ActionConfig 4711
// 100" belongs to 100 through its parent. Numbers must match whole, so 1000 and 10 are others.
// Paths may hold blanks, so the two numbers are the last fields. Marks and incomplete lines count
// for neither side.
INSTANTIATE_TEST_SUITE_P(
    Logs, SplitCallLogTest,
    testing::Values(LogCase{"the process itself",
                            "lookups /ActionConfig 100 1\nopens /ActionConfig 100 1\n",
                            {{"lookups", 1}, {"opens", 1}},
                            {}},
                    LogCase{"a child of it", "reads /ActionConfig 4711 100\n", {{"reads", 1}}, {}},
                    LogCase{"another process, whose parent number holds the process's digits",
                            "lookups /ActionConfig 1000 10\nlookups /ActionConfig 10 1000\n",
                            {},
                            {{"lookups", 2}}},
                    LogCase{"a path with blanks",
                            "opens /DCIM/my clip 1.mp4 100 1\nopens /a b 7 1\n",
                            {{"opens", 1}},
                            {{"opens", 1}}},
                    LogCase{"marks of moments between the calls",
                            "--- idle window\nlookups /ActionConfig 100 1\n--- idle window ends\n",
                            {{"lookups", 1}},
                            {}},
                    LogCase{"lines without both processes, and a last line without its end",
                            "lookups /ActionConfig 100\n\nlookups\nflushes /ActionConfig 100 1",
                            {{"flushes", 1}},
                            {}}));

TEST(CallsBetweenTest, NamesOnlyTheKindsThatGrew) {
    // Lookups grow by 9 - 4 = 5 and flushes, absent before, by 2, which makes 7. Opens stay at 2
    // and are left out.
    const CardCalls before{{"lookups", 4}, {"opens", 2}};
    const CardCalls after{{"lookups", 9}, {"opens", 2}, {"flushes", 2}};
    EXPECT_EQ(bench::CallsBetween(before, after), "7 (2 flushes, 5 lookups)");
    // With no growth there is no list in brackets, just the zero.
    EXPECT_EQ(bench::CallsBetween(after, after), "0");
}

} // namespace
