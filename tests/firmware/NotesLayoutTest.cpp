// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/NotesLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string separator(37, '=');

TEST(NotesText, FramesTheDetectedMessageAndTheNotesWithSeparators) {
    // An empty note keeps its line, and the closing separator has no line end after it.
    EXPECT_EQ(NotesText({"Faster Wi-Fi", "", "Fix"}, "New Firmware Version Detected."),
              separator + "\r\nNew Firmware Version Detected.\r\nFaster Wi-Fi\r\n\r\nFix\r\n" +
                  separator);
    EXPECT_EQ(NotesText({}, "Neu"), separator + "\r\nNeu\r\n" + separator);
}

TEST(NotesText, ShowsEightBitNotesAsTheirLetters) {
    // The list brings the letter as the single byte C4; the text must hold it in UTF-8, as the two
    // bytes C3 84.
    EXPECT_EQ(NotesText({"\xC4nderung"}, "x"),
              separator + "\r\nx\r\n\xC3\x84nderung\r\n" + separator);
}

struct LayoutCase {
    const char* name;
    std::vector<std::string> notes;
    QRect box;
    QPoint download;
    // Lets a failing test print the case's name instead of the raw bytes of the struct.
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class NotesPlacement : public testing::TestWithParam<LayoutCase> {};

TEST_P(NotesPlacement, GrowsAroundTheSameCentreUpToItsLimits) {
    const LayoutCase& c = GetParam();
    // The box has three lines more than there are notes, at 13 pixels each, and is 6 pixels wide
    // per character. Two short notes give 5 * 13 = 65 high and, from the 37 characters of the
    // separator, 222 wide.
    const QRect box = NotesBoxPlace(WidestNotesLine(c.notes), static_cast<int>(c.notes.size()));
    EXPECT_EQ(box, c.box);
    // The button stays at x 227 and sits 20 pixels below the box: for no notes 125 + 39 + 20 =
    // 184.
    EXPECT_EQ(DownloadButtonPlace(box, 100), c.download);
}

// The limits are 510 by 250: 100 characters would need 600 pixels and twenty notes 23 * 13 = 299,
// so both are already cut. Horizontally each box is centred on 280, as in 169 + 111 and 25 + 255.
INSTANTIATE_TEST_SUITE_P(
    Notes, NotesPlacement,
    testing::Values(
        // Three list lines: separator, detected message, separator.
        LayoutCase{"NoNotes", {}, QRect(169, 125, 222, 39), QPoint(227, 184)},
        LayoutCase{"ShortLinesKeepTheSeparatorsWidth",
                   {"a", "b"},
                   QRect(169, 112, 222, 65),
                   QPoint(227, 197)},
        LayoutCase{
            "LongerLineWidens", {std::string(50, 'x')}, QRect(130, 119, 300, 52), QPoint(227, 191)},
        LayoutCase{"HundredCharactersFillTheWidth",
                   {std::string(100, 'x')},
                   QRect(25, 119, 510, 52),
                   QPoint(227, 191)},
        LayoutCase{"WiderLinesStopAtTheWidth",
                   {std::string(300, 'x')},
                   QRect(25, 119, 510, 52),
                   QPoint(227, 191)},
        LayoutCase{"TwentyLinesFillTheHeight", std::vector<std::string>(20, "n"),
                   QRect(169, 20, 222, 250), QPoint(227, 290)},
        LayoutCase{"MoreLinesStopAtTheHeight", std::vector<std::string>(40, "n"),
                   QRect(169, 20, 222, 250), QPoint(227, 290)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
