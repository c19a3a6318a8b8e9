// SPDX-License-Identifier: GPL-3.0-or-later
// ParseRecord, FormatRecord and the "%d" reading beneath them.

#include "config/ConfigRecord.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the path between a record line and its fourteen numbers in both directions, and the two
// steps below it. ParseRecord and FormatRecord are tested with tables of lines and values, and
// each formatted line is parsed again to show that nothing is lost. WithoutBrackets and
// ScanInteger are then tested alone, because their edge cases, such as embedded NULs and the
// position left after a failed read, do not show in a parsed record.
constexpr std::int32_t intMin = INT32_MIN;
constexpr std::int32_t intMax = INT32_MAX;

struct ParseCase {
    const char* name;
    // A literal with a NUL inside needs the std::string constructor that takes a length, as in the
    // nulStops row; otherwise the text would end at the NUL.
    std::string line;
    // Initialisers left out count as 0, so {} stands for fourteen zeros.
    RecordValues values;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordParse : public testing::TestWithParam<ParseCase> {};

// Goes through the filled array so that a stale 99 shows up wherever ParseRecord stops early
// without clearing the rest.
TEST_P(RecordParse, ReadsUpToFourteenIntegers) {
    const ParseCase& c = GetParam();
    RecordValues values;
    values.fill(99); // every field not read must come back 0
    ParseRecord(c.line, values);
    EXPECT_EQ(values, c.values);
}

// Two kinds of bad input must stay apart. Where no number or no comma follows, reading ends:
// "12ab" still yields 12, but the 5 after it is lost. A number beyond 32 bits counts as 0 and
// reading goes on, so 4294967297, which would wrap to 1, gives 1,0,5. Both meet in
// tooBigThenNoNumberStops: the number reads as 0, then the blank before the comma ends the
// reading. Brackets vanish wherever they stand, so "[1,[3],2]]],[[4,]" is read as "1,3,2,4,".
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordParse,
    testing::Values(
        ParseCase{"heldNumericLine",
                  "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\n",
                  {1, 3, 2, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 1}},
        ParseCase{"withoutLineEnd",
                  "[1,1,4,3,2,0,0,0,0,0,0,0,0,0,]",
                  {1, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"withoutBrackets",
                  "1,2,3,4,5,6,7,8,9,10,11,12,13,14",
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        ParseCase{"moreThanFourteenIgnored",
                  "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,]",
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        ParseCase{"shortRecord", "[1,3,5,]\n", {1, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"emptyLine", "", {}}, ParseCase{"bracketsOnly", "[]\n", {}},
        ParseCase{"nonNumberStops",
                  "[1,3,2,x,7,7,7,7,7,7,7,7,7,7,]",
                  {1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"textRecord",
                  "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n",
                  {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{
            "digitsThenTextStops", "[1,3,12ab,5,]", {1, 3, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"emptyFieldStops", "[1,,3,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"blanksBeforeNumbers",
                  "[ 1,\t3, \r\n\v\f2,]",
                  {1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"blankBeforeCommaStops", "[1 ,3,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"otherSeparatorStops", "[1;3,5,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"blankSeparatorStops", "[1,3 5,7,]", {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"blankAfterSignStops", "[1,- 3,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"signOnlyStops", "[1,-,3,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"signs", "[+1,-3,+0,-0,]", {1, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"leadingZeros", "[001,0003,00,]", {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"bracketsRemovedEverywhere",
                  "[1,[3],2]]],[[4,]",
                  {1, 3, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"int32Limits",
                  "[2147483647,-2147483648,]",
                  {intMax, intMin, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"int32LimitsWithZeros",
                  "[-0002147483648,+0002147483647,]",
                  {intMin, intMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A number beyond 32 bits reads as 0 and the fields after it still count.
        ParseCase{
            "tooBigReadsAsZero", "[1,2147483648,5,]", {1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"tooSmallReadsAsZero",
                  "[1,-2147483649,5,]",
                  {1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"wouldWrapToOneReadsAsZero",
                  "[1,4294967297,5,]",
                  {1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"hugeReadsAsZero",
                  "[1,3,99999999999999999999999999999999,5,]",
                  {1, 3, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"tooBigThenNoNumberStops",
                  "[1,3,+99999999999 ,5,]",
                  {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{
            "nulStops", std::string("[1,2\0,3,]", 9), {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"highBytesStop", "[1,\xB2,3,]", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    RecordValues values;
    // Held form: a comma also after the last number, then the bracket and a bare LF. The CR is not
    // part of a formatted record.
    std::string line;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordFormat : public testing::TestWithParam<FormatCase> {};

// FormatRecord must replace the line, not add to it or patch it.
TEST_P(RecordFormat, ReplacesLineWithNumericForm) {
    const FormatCase& c = GetParam();
    // Longer than the 31 characters of the zeros row, so leftovers would show, and shorter than
    // the 69 of int32Limits, so the line must also be able to grow.
    std::string line = "[2,old text that is longer than any record,]           \n";
    FormatRecord(c.values, line);
    EXPECT_EQ(line, c.line);
    // What was written reads back the same.
    RecordValues back{};
    ParseRecord(line, back);
    EXPECT_EQ(back, c.values);
}

// The distinctFields row gives each position its own number, so two swapped fields cannot cancel
// out. The limits take the longest text a field can need, 11 characters for -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFormat,
    testing::Values(FormatCase{"default",
                               {1, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                               "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n"},
                    FormatCase{"zeros", {}, "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,]\n"},
                    FormatCase{"clock",
                               {1, 3, 2, 1, 1, 3, 4, 7, 44, 13, 5, 0, 2, 1},
                               "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\n"},
                    FormatCase{"unbrokenClock",
                               {1, 3, 1, 1, 1, 1, 0, 0, -1970, -1, -1, -1, 0, 0},
                               "[1,3,1,1,1,1,0,0,-1970,-1,-1,-1,0,0,]\n"},
                    FormatCase{
                        "int32Limits",
                        {intMin, intMax, intMin, intMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                        "[-2147483648,2147483647,-2147483648,2147483647,0,0,0,0,0,0,0,0,0,0,]\n"},
                    FormatCase{"distinctFields",
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                               "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,]\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The old content is no precondition: a line with no brackets or line end to start from gets the
// full record too.
TEST(RecordFormatLine, EmptyLineGetsRecord) {
    std::string line;
    FormatRecord({1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, line);
    EXPECT_EQ(line, "[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\n");
}

// Nested, doubled and unpaired brackets all go, while commas, digits and the line end stay. The
// NUL case shows that the length of the string counts, not a terminator.
TEST(RecordWithoutBrackets, RemovesEveryBracket) {
    EXPECT_EQ(WithoutBrackets("[1,[2],]]3[\n"), "1,2,3\n");
    EXPECT_EQ(WithoutBrackets(""), "");
    EXPECT_EQ(WithoutBrackets(std::string("[\0]", 3)), std::string("\0", 1));
}

struct ScanCase {
    const char* name;
    std::string text;
    // An offset into text, which may lie at its very end, as in the atEnd row.
    std::size_t start;
    // Empty both when there is no number and when the number does not fit 32 bits; the two cannot
    // be told apart from the result.
    std::optional<std::int32_t> value;
    std::size_t end; // pos afterwards; the start when nothing was read
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordScanInteger : public testing::TestWithParam<ScanCase> {};

// The value and the position are one contract: pos moves past the number on success and stays put
// on failure.
TEST_P(RecordScanInteger, ReadsLikePercentD) {
    const ScanCase& c = GetParam();
    std::size_t pos = c.start;
    // Has to run before the check of pos, since this call is what moves it. Comparing optionals
    // keeps a number 0 apart from no number.
    EXPECT_EQ(ScanInteger(c.text, pos), c.value);
    EXPECT_EQ(pos, c.end);
}

// In blanksSkipped four blanks and "-7" are consumed, so pos ends at 6, on the "x". A failed read
// gives back even the skipped blanks: " 2147483648" leaves pos at 0. The count of digits must not
// decide what is too big, because 5000 zeros followed by a 9 are still 9, with pos at 5001, while
// 5000 nines must fail without overflowing on the way.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordScanInteger,
    testing::Values(ScanCase{"plain", "42,", 0, 42, 2}, ScanCase{"fromMiddle", "1,23,", 2, 23, 4},
                    ScanCase{"blanksSkipped", " \t\r\n-7x", 0, -7, 6},
                    ScanCase{"plusSign", "+5", 0, 5, 2},
                    ScanCase{"minimum", "-2147483648", 0, intMin, 11},
                    ScanCase{"maximum", "2147483647", 0, intMax, 10},
                    ScanCase{"aboveMaximum", " 2147483648", 0, std::nullopt, 0},
                    ScanCase{"belowMinimum", "-2147483649", 0, std::nullopt, 0},
                    ScanCase{"noDigits", "  x", 0, std::nullopt, 0},
                    ScanCase{"signAlone", "-", 0, std::nullopt, 0},
                    ScanCase{"atEnd", "12", 2, std::nullopt, 2},
                    ScanCase{"empty", "", 0, std::nullopt, 0},
                    ScanCase{"blanksOnly", "   ", 0, std::nullopt, 0},
                    ScanCase{"manyLeadingZeros", std::string(5000, '0') + "9", 0, 9, 5001},
                    ScanCase{"manyDigits", std::string(5000, '9'), 0, std::nullopt, 0}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

} // namespace
