// SPDX-License-Identifier: GPL-3.0-or-later
// The store ActionConfigFile: loading "ActionConfig" and Save.

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/RecordOperations.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using configtest::configName;
using configtest::Crlf;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::Lines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;

// Binary mode keeps CR LF as two bytes and the stream-buffer iterators skip no blanks, so the
// result is the file byte for byte. A file that can't be opened gives an empty string, not an
// error.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------------------------------------
// Loading: which lines are held, and how.

struct LoadCase {
    // Becomes the last part of the test's name, so gtest needs it unique within the list and made
    // of letters, digits and underscores.
    const char* name;
    std::string file;
    // Expected lines in file order, each ending in a bare LF whatever ended it in `file`.
    Lines held;
};

// gtest finds this through argument-dependent lookup when it prints the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(StoreLoad, HoldsRecordLinesWithLf) {
    const LoadCase& c = GetParam();
    LoadedDrive d(c.file);
    EXPECT_EQ(HeldLines(d.store), c.held);
    EXPECT_TRUE(d.boxes.ShownBoxes().empty());
    // Loading never writes.
    EXPECT_EQ(d.OnDisk(), c.file);
}

// The cases settle one rule: apart from a byte order mark at the start of the file, a line is held
// only when its very first byte is "[". A blank, tab, NUL or digit in front drops it, while
// anything after the bracket stays. Each line end becomes one LF, and the empty lines that CR CR
// LF produces are dropped. Strings with a NUL pass their length, since a plain literal would end
// there: "\0[1,1]\r\n" is 1 + 5 + 2 = 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLoad,
    testing::Values(
        LoadCase{"crLfLines", Crlf(rec11 + "\n" + rec12 + "\n"), {rec11 + "\n", rec12 + "\n"}},
        LoadCase{"lfLines", rec11 + "\n" + rec12 + "\n", {rec11 + "\n", rec12 + "\n"}},
        LoadCase{"mixedLineEnds",
                 rec11 + "\r\n" + rec12 + "\n" + rec13 + "\r\n",
                 {rec11 + "\n", rec12 + "\n", rec13 + "\n"}},
        LoadCase{"lastLineWithoutEnd", Crlf(rec11 + "\n") + rec12, {rec11 + "\n", rec12 + "\n"}},
        LoadCase{"emptyFile", "", {}}, LoadCase{"onlyLineEnds", "\r\n\n\r\n", {}},
        LoadCase{"unbracketedLineBesideARecordDropped",
                 "1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n" + rec12 + "\r\n",
                 {rec12 + "\n"}},
        LoadCase{"nulBeforeBracketDropped", std::string("\0[1,1]\r\n", 8) + rec12, {rec12 + "\n"}},
        // As some editors save: the mark is passed over and the first record read.
        LoadCase{"byteOrderMarkBeforeTheFirstRecord",
                 "\xEF\xBB\xBF" + rec11 + "\r\n" + rec12 + "\r\n",
                 {rec11 + "\n", rec12 + "\n"}},
        LoadCase{"byteOrderMarkAlone", "\xEF\xBB\xBF", {}},
        LoadCase{"commentsAndBlanksDropped",
                 "; comment\r\n\r\n# other\r\n" + rec11 + "\r\n\r\n",
                 {rec11 + "\n"}},
        LoadCase{"leadingBlankDropped",
                 " " + rec11 + "\r\n\t" + rec12 + "\r\n" + rec13 + "\r\n",
                 {rec13 + "\n"}},
        LoadCase{"textAfterBracketKept",
                 rec2 + "\r\n" + rec13 + " note\r\n",
                 {rec2 + "\n", rec13 + " note\n"}},
        LoadCase{"missingClosingBracketKept", "[1,3,2,1,1,3\r\n", {"[1,3,2,1,1,3\n"}},
        LoadCase{"bracketAlone", "[\r\n", {"[\n"}},
        // CR LF, LF and a lone CR (as some editors save) each end a line.
        LoadCase{"loneCrEndsALine", rec11 + "\r" + rec12 + "\r\n", {rec11 + "\n", rec12 + "\n"}},
        LoadCase{"loneCrAtFileEnd", rec11 + "\r", {rec11 + "\n"}},
        LoadCase{"crCrLf", rec11 + "\r\r\n", {rec11 + "\n"}},
        LoadCase{"loneCrOnly",
                 rec11 + "\r" + rec12 + "\r" + rec13,
                 {rec11 + "\n", rec12 + "\n", rec13 + "\n"}},
        LoadCase{
            "nulInsideRecordKept", std::string("[1,1\0x]\r\n", 9), {std::string("[1,1\0x]\n", 8)}},
        LoadCase{"duplicatesKeptInOrder",
                 Crlf(rec12 + "\n" + rec11 + "\n" + rec12 + "\n"),
                 {rec12 + "\n", rec11 + "\n", rec12 + "\n"}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(StoreLoadFile, MessyFixtureKeepsRecordLinesOnly) {
    LoadedDrive d(Fixture("messy.ActionConfig"));
    // Text and blanks after the closing bracket belong to the line and are compared too, and a
    // record without its closing bracket is held as it stands.
    EXPECT_EQ(HeldLines(d.store),
              (Lines{
                  "[1,1,3,2,4,0,0,0,0,0,0,0,0,0,]\n",
                  "[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]\n",
                  "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,] note after the bracket\n",
                  "[2,V2.10,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n",
                  "[1,6,lone CR\n",
                  "[1,5,0,0,0,0,0,0,0,0,0,0,0,0,]\n",
              }));
}

TEST(StoreLoadFile, DefaultConstructionReadsActionConfigOfTheWorkingDirectory) {
    TempDrive drive;
    drive.Write(configName, Fixture("typical.ActionConfig"));
    MessageBoxRecorder boxes;
    // Built without a path, the store opens the file by its relative name, so this relies on the
    // drive being the working directory.
    ActionConfigFile store;
    EXPECT_EQ(HeldLines(store), (Lines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"}));
    // The file has no (1,4) record, so this call appends a default one. The held lines then differ
    // from the file, which gives Save something to write.
    store.RecordToWrite(1, 4);
    store.Save();
    EXPECT_EQ(drive.Read(configName),
              Fixture("typical.ActionConfig") + "[1,4,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n");
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

// The held lines are what the card held at construction; a save finds that another program
// changed the file since and writes nothing over that change.
TEST(StoreLoadFile, IsASnapshotThatASaveNeverWritesOverAnotherProgramsChange) {
    LoadedDrive d(rec11 + "\r\n");
    // Written past the store, so its snapshot is now out of date.
    d.drive.Write(configName, rec12 + "\r\n");
    EXPECT_EQ(HeldLines(d.store), Lines{rec11 + "\n"});
    // The appended default matters: without a change of its own the store would have nothing to
    // write, and no conflict would come up.
    d.store.RecordToWrite(1, 4);
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), rec12 + "\r\n");
    EXPECT_EQ(HeldLines(d.store), Lines{rec12 + "\n"}) << "the card's lines are held again";
    // Asking for the first failure does not use it up: TakeFailureToTell still returns it on the
    // next line.
    EXPECT_EQ(d.store.FirstSaveFailure(), platform::FileFailure::ChangedElsewhere);
    EXPECT_EQ(d.store.TakeFailureToTell(), platform::FileFailure::ChangedElsewhere);
}

// ---------------------------------------------------------------------------------------------
// Save: the held lines, CR LF, nothing of the old file after the new end.

struct SaveCase {
    const char* name;
    std::string before;
    // What the file must hold after one save, and still hold after a second.
    std::string after;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreSave : public testing::TestWithParam<SaveCase> {};

// No record is changed between loading and saving, so any difference on disk comes from rewriting
// the line ends and leaving out the dropped lines. The second save works from the same held lines
// and must arrive at the same bytes.
TEST_P(StoreSave, RewritesFileFromHeldLines) {
    const SaveCase& c = GetParam();
    LoadedDrive d(c.before);
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), c.after);
    // Saving again changes nothing.
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), c.after);
}

// Dropped lines vanish from the disk, so a file can shrink: in staleTailCut it must end right
// after the one record. The NUL case grows from 8 to 9 bytes because its LF becomes CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSave,
    testing::Values(
        SaveCase{"typicalUnchanged", Fixture("typical.ActionConfig"),
                 Fixture("typical.ActionConfig")},
        SaveCase{"messyCleaned", Fixture("messy.ActionConfig"), Fixture("messy.saved")},
        SaveCase{"lfBecomesCrLf", rec11 + "\n" + rec12 + "\n", Crlf(rec11 + "\n" + rec12 + "\n")},
        SaveCase{"lastLineGetsCrLf", rec11, rec11 + "\r\n"},
        SaveCase{"staleTailCut", rec11 + "\r\n; a long comment that is longer than the record\r\n",
                 rec11 + "\r\n"},
        SaveCase{"staleRecordAfterCommentCut", "; comment\r\n" + rec11 + "\r\n", rec11 + "\r\n"},
        // Text but no record reads as no camera's file at all: it is never written.
        SaveCase{"noRecordsNeverWritten", "; nothing but a comment\r\n\r\n",
                 "; nothing but a comment\r\n\r\n"},
        SaveCase{"loneCrWrittenAsCrLf", rec11 + "\r" + rec12 + "\r\n",
                 rec11 + "\r\n" + rec12 + "\r\n"},
        SaveCase{"nulKept", std::string("[1,1\0x]\n", 8), std::string("[1,1\0x]\r\n", 9)}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(StoreSaveFile, ShorterRecordLeavesNoStaleBytes) {
    const std::string longRecord = "[1,1,1000000,2000000,3000000,0,0,0,0,0,0,0,0,0,]\r\n";
    LoadedDrive d(longRecord + rec12 + "\r\n");
    // RecordToWrite returns the held line itself, so FormatRecord changes the store in place.
    // Three seven-digit numbers become single digits, which makes the file 3 * 6 = 18 bytes
    // shorter; a save that did not cut the file would leave 18 old bytes behind the new end.
    FormatRecord({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, d.store.RecordToWrite(1, 1));
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), Crlf(rec11 + "\n" + rec12 + "\n"));
}

TEST(StoreSaveFile, LongerRecordOverwritesAndGrows) {
    LoadedDrive d(Crlf(rec11 + "\n" + rec12 + "\n"));
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type. The two numbers take 11 and 10 characters instead of 1
    // each, so the first line grows by 19 bytes and the second must move along with it.
    FormatRecord({1, 1, -2147483647 - 1, 2147483647, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 d.store.RecordToWrite(1, 1));
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), "[1,1,-2147483648,2147483647,1,0,0,0,0,0,0,0,0,0,]\r\n" + rec12 + "\r\n");
}

TEST(StoreSaveFile, KeepsThePermissionsOfTheFile) {
    // The comment line is dropped on loading, so the save has something to write although no
    // record is changed.
    LoadedDrive d("; comment\r\n" + rec11 + "\r\n");
    const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                       std::filesystem::perms::group_read;
    // Read and write for the owner and read for the group, 0640. A save that puts a new file in
    // the old one's place has to carry these over, or the file would end up with default
    // permissions.
    std::filesystem::permissions(d.drive.Path() / configName, perms);
    EXPECT_TRUE(d.store.Save());
    EXPECT_EQ(d.OnDisk(), rec11 + "\r\n");
    EXPECT_EQ(std::filesystem::status(d.drive.Path() / configName).permissions(), perms);
}

TEST(StoreSaveFile, FileGoneAtSaveIsNotCreatedAndTheChangeIsDropped) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    std::filesystem::remove(d.drive.Path() / configName);
    // WriteFormatRecord changes the held lines and saves by itself, so no call of Save follows.
    WriteFormatRecord(d.store);
    EXPECT_FALSE(d.drive.Exists(configName));
    // A file that is gone counts as a card that went away.
    EXPECT_EQ(d.store.TakeFailureToTell(), platform::FileFailure::Disconnected);
    // The store holds what the card held when it was last seen.
    EXPECT_EQ(HeldLines(d.store), (Lines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"}));
}

// A store whose held lines are what it read has nothing to write, however the card was changed
// behind its back meanwhile (the file's times put back): the other program's text stays.
struct ChangeBehindCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the list capture nothing.
    void (*change)(const std::filesystem::path& file);
};

void PrintTo(const ChangeBehindCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreOverAChangedCard : public testing::TestWithParam<ChangeBehindCase> {};

TEST_P(StoreOverAChangedCard, UnchangedSaveLeavesTheOtherProgramsText) {
    TempDrive drive;
    MessageBoxRecorder boxes;
    const std::string original = Fixture("typical.ActionConfig");
    drive.Write(configName, original);
    const std::filesystem::path file = drive.Path() / configName;
    // The time is moved an hour back before the load and set to the same value again after the
    // change. The modification time then equals the one at loading and can't give the change away.
    const auto settledTime = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, settledTime);
    ActionConfigFile store(file);
    // A store that did not load writes nothing either, so without this check the test could pass
    // for the wrong reason.
    ASSERT_TRUE(store.Loaded());

    GetParam().change(file);
    std::filesystem::last_write_time(file, settledTime);
    const std::string changed = drive.Read(configName);
    // Makes sure the case really changed the text; otherwise the comparison after the save would
    // prove nothing.
    ASSERT_NE(changed, original);
    store.Save();

    EXPECT_EQ(drive.Read(configName), changed);
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

// Swaps the first character after the opening bracket, so "[1,1," becomes "[2,1,": the length
// stays and only the content differs. The file must hold at least two bytes.
std::string SameSizeOtherText(const std::filesystem::path& file) {
    std::string text = FileBytes(file);
    text[1] = text[1] == '1' ? '2' : '1';
    return text;
}

// The first case keeps both the file and its size, the second keeps the size but puts another file
// under the name, and the third changes the size.
INSTANTIATE_TEST_SUITE_P(
    Changes, StoreOverAChangedCard,
    testing::Values(ChangeBehindCase{"rewrittenInPlaceWithTheSameSize",
                                     [](const std::filesystem::path& file) {
                                         const std::string text = SameSizeOtherText(file);
                                         // Opening for reading and writing together keeps the old
                                         // content in place; opening for output alone would empty
                                         // the file first.
                                         std::fstream out(file, std::ios::binary | std::ios::in |
                                                                    std::ios::out);
                                         out.write(text.data(),
                                                   static_cast<std::streamsize>(text.size()));
                                     }},
                    ChangeBehindCase{"replacedByAFileOfTheSameSize",
                                     [](const std::filesystem::path& file) {
                                         const std::string text = SameSizeOtherText(file);
                                         // Placed in the same folder, so the rename stays within
                                         // one file system and replaces the old file in one step.
                                         const auto other = file.parent_path() / "other";
                                         // The temporary stream closes at the end of this
                                         // statement, so the bytes are written out before the
                                         // rename.
                                         std::ofstream(other, std::ios::binary) << text;
                                         std::filesystem::rename(other, file);
                                     }},
                    ChangeBehindCase{"grown",
                                     [](const std::filesystem::path& file) {
                                         std::ofstream(file, std::ios::binary | std::ios::app)
                                             << "[9,1,0,]\r\n";
                                     }}),
    [](const testing::TestParamInfo<ChangeBehindCase>& info) {
        return std::string(info.param.name);
    });

TEST(StoreSaveFile, FileReplacedByFolderIsLeftAlone) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    std::filesystem::remove(d.drive.Path() / configName);
    std::filesystem::create_directory(d.drive.Path() / configName);
    d.store.Save();
    EXPECT_TRUE(std::filesystem::is_directory(d.drive.Path() / configName));
    // An empty folder also shows that the save left no helper file inside it.
    EXPECT_TRUE(std::filesystem::is_empty(d.drive.Path() / configName));
}

} // namespace
