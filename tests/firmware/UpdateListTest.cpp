// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/UpdateList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Parses whole update lists and compares the fields that come out. The first three lines give
// version, file name and digest, each cut at its first space; the lines after them are notes, kept
// with their spaces. Notes stop at a limit of lines or of bytes, and a closing "..." and the
// notesCut flag then mark the cut.
struct ListCase {
    const char* name;
    std::string list;
    std::string version;
    std::string fileName;
    std::string digest;
    std::vector<std::string> notes;
    // Counts the three leading lines as well as the notes, so two notes make 5.
    int lineCount;
    // Prints the name alone; some lists run to thousands of characters.
    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class UpdateList : public testing::TestWithParam<ListCase> {};

TEST_P(UpdateList, SplitsIntoVersionFileDigestAndNotes) {
    const ListCase& c = GetParam();
    FirmwareInfo info;

    ParseUpdateList(c.list, info);

    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.fileName, c.fileName);
    EXPECT_EQ(info.digest, c.digest);
    EXPECT_EQ(info.notes, c.notes);
    EXPECT_EQ(info.lineCount, c.lineCount);
}

// A line end closes a line and opens no new one: " V3\n" is one line, as is "V9" without an end.
// Empty lines still take their place, so in "\n\nd\n\nlast\n" the digest is "d" and the first note
// is empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, UpdateList,
    testing::Values(
        ListCase{"CrLfLinesCutAtTheFirstSpaceNotesWhole",
                 "V2.0 2024-05-01\r\nActionCamera.bin 3 MB\r\nabc123 sha1\r\n  Faster  Wi-Fi "
                 "\r\nFix\r\n",
                 "V2.0",
                 "ActionCamera.bin",
                 "abc123",
                 {"  Faster  Wi-Fi ", "Fix"},
                 5},
        ListCase{"LfLinesAndALastLineWithoutEnd",
                 "V2\nimage.bin\nd\nnote",
                 "V2",
                 "image.bin",
                 "d",
                 {"note"},
                 4},
        ListCase{"EmptyLinesAreLines", "\n\nd\n\nlast\n", "", "", "d", {"", "last"}, 5},
        ListCase{"LeadingSpaceLeavesAnEmptyField", " V3\n", "", "", "", {}, 1},
        ListCase{"Empty", "", "", "", "", {}, 0},
        ListCase{"OnlyTheVersion", "V9", "V9", "", "", {}, 1},
        ListCase{"ExactlyTheLimitsAreKept",
                 "V\nf\nd\n" + std::string(16 * 1024, 'n') + std::string(200, '\n'), "V", "f", "d",
                 [] {
                     // One note of 16,384 bytes and 199 empty ones reach both limits without
                     // passing either, which also shows that line ends don't count towards the
                     // bytes.
                     std::vector<std::string> notes(200);
                     notes[0] = std::string(16 * 1024, 'n');
                     return notes;
                 }(),
                 203},
        ListCase{"EightBitTextKeptAsBytes",
                 "V\xE9\nn\xFC.bin\nd\n\xC4nderung\n",
                 "V\xE9",
                 "n\xFC.bin",
                 "d",
                 {"\xC4nderung"},
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateListNotes, MoreThan200LinesAreCutAfterThe200th) {
    std::string list = "V2\nimage.bin\nd\n";
    for (int i = 1; i <= 201; ++i)
        list += "note " + std::to_string(i) + "\n";
    FirmwareInfo info;

    ParseUpdateList(list, info);

    // 200 notes and the closing "..." line.
    ASSERT_EQ(info.notes.size(), 201u);
    EXPECT_EQ(info.notes[199], "note 200");
    EXPECT_EQ(info.notes.back(), "...");
    EXPECT_TRUE(info.notesCut);
    // Three leading lines and 201 notes: the line that was cut is counted, the added "..." is not.
    EXPECT_EQ(info.lineCount, 204);
}

TEST(UpdateListNotes, ALineThatWouldPass16KiBEndsTheNotes) {
    const std::string half(8 * 1024, 'h');
    FirmwareInfo info;

    // The two halves fill the 16,384 bytes exactly, so the single byte of "x" is one too many.
    // Nothing after it is taken either.
    ParseUpdateList("V2\nimage.bin\nd\n" + half + "\n" + half + "\nx\nlast\n", info);

    EXPECT_EQ(info.notes, (std::vector<std::string>{half, half, "..."}));
    EXPECT_TRUE(info.notesCut);
}

TEST(UpdateListNotes, MebibyteOfShortLinesKeepsTheHeadAndAFewNotes) {
    std::string list = "V2.0 beta\r\nActionCamera.bin\r\nabc\r\n";
    // Makes about 150,000 notes of five bytes each. The first 200 hold only 1000 bytes, so the
    // line limit ends them, not the byte limit.
    while (list.size() < 1024 * 1024)
        list += "- fix\r\n";
    FirmwareInfo info;

    ParseUpdateList(list, info);

    EXPECT_EQ(info.version, "V2.0");
    EXPECT_EQ(info.fileName, "ActionCamera.bin");
    EXPECT_EQ(info.digest, "abc");
    ASSERT_EQ(info.notes.size(), mostNotesLines + 1);
    EXPECT_EQ(info.notes.front(), "- fix");
    EXPECT_EQ(info.notes.back(), notesCutLine);
}

} // namespace
