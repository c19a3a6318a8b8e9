// SPDX-License-Identifier: GPL-3.0-or-later
// The file text of held record lines, and telling whether a text is that file text.

#include "config/ConfigFileText.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Puts each row to two routes that must agree: IsFileTextOf judges the given text directly, while
// FileTextOf builds the text, which is then compared with it. The rows fix the rule both follow:
// lines are joined with nothing between them and each LF becomes CR LF, while a lone CR or a
// missing line end stays as it is.
struct TextCase {
    const char* name;
    // Held form, with a bare LF. An element need not be one whole record: lineBoundaryElsewhere
    // splits one in its middle and still matches.
    std::deque<std::string> lines;
    std::string text;
    bool isFileText;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class FileTextComparison : public testing::TestWithParam<TextCase> {};

TEST_P(FileTextComparison, AgreesWithTheBuiltText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(IsFileTextOf(c.lines, c.text), c.isFileText);
    EXPECT_EQ(FileTextOf(c.lines) == c.text, c.isFileText);
}

// Two lines of 9 bytes, so their file text has 20 bytes. The textShorter row has 19, textLonger
// has 21, and lastByteDiffers has the right length but a wrong end.
const std::deque<std::string> twoRecords{"[1,1,0,]\n", "[1,2,0,]\n"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FileTextComparison,
    testing::Values(TextCase{"same", twoRecords, "[1,1,0,]\r\n[1,2,0,]\r\n", true},
                    TextCase{"nothingHeldEmptyText", {}, "", true},
                    TextCase{"nothingHeldSomeText", {}, "\r\n", false},
                    TextCase{"lfWhereCrLfBelongs", twoRecords, "[1,1,0,]\n[1,2,0,]\r\n", false},
                    TextCase{"lastByteDiffers", twoRecords, "[1,1,0,]\r\n[1,2,0,]\r\r", false},
                    TextCase{"textLonger", twoRecords, "[1,1,0,]\r\n[1,2,0,]\r\n[", false},
                    TextCase{"textShorter", twoRecords, "[1,1,0,]\r\n[1,2,0,]\r", false},
                    TextCase{"lineBoundaryElsewhere",
                             {"[1,1,", "0,]\n[1,2,0,]\n"},
                             "[1,1,0,]\r\n[1,2,0,]\r\n",
                             true},
                    TextCase{"loneCrKept", {"[1,1\r[1,2]\n"}, "[1,1\r[1,2]\r\n", true},
                    TextCase{"lineWithoutEnd", {"[1,1]"}, "[1,1]", true},
                    TextCase{"lineWithoutEndAgainstCrLf", {"[1,1]"}, "[1,1]\r\n", false}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
