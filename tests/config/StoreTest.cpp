// The store CFileClass: loading "ActionConfig", Save, FindRecord, the missing-file paths, bad
// input and one store shared by several owners.

#include "config/CFileClass.h"
#include "config/ClockRecord.h"
#include "config/ConfigRecord.h"
#include "config/RecordOperations.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using configtest::configName;
using configtest::Crlf;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::LoadedDrive;
using configtest::SameBytes;
using Lines = std::vector<std::string>;

// The record constants carry no line end, so a test can add LF for the held form or CR LF for the
// form on the card.
const std::string rec11 = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]";
const std::string rec12 = "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]";
const std::string rec13 = "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]";
// The blanks after the bracket are part of the line and must survive loading and saving. The
// second field is text, which is why group 2 cannot be looked up by an item number.
const std::string rec2 = "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           ";

// ---------------------------------------------------------------------------------------------
// Loading: which lines are held, and how.

struct LoadCase {
    const char* name;
    // The exact bytes of the file, line ends included; `held` lists the same records as the store
    // keeps them, each with a single LF.
    std::string file;
    Lines held;
};

// googletest finds this overload through the namespace of LoadCase and uses it to print the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(StoreLoad, HoldsRecordLinesWithLf) {
    const LoadCase& c = GetParam();
    LoadedDrive d(c.file);
    EXPECT_EQ(HeldLines(d.store), c.held);
    // An empty file or one without records is still readable, so it must not bring up the message
    // that a missing file does.
    EXPECT_TRUE(d.boxes.shown().empty());
    // Loading never writes.
    EXPECT_EQ(d.onDisk(), c.file);
}

// The cases pin down one rule: a line is held exactly when its first byte is "[", whatever
// follows. A blank, a NUL or a "]" in front drops it, while a missing closing bracket or a note
// after it does not matter. Only one CR directly before the LF counts as part of the line end, so
// CR CR LF leaves one CR in the line. Strings with a NUL are built with an explicit length, 9 for
// "[1,1", NUL, "x]" and CR LF, because the constructor would otherwise stop at the NUL.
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
        LoadCase{"commentsAndBlanksDropped",
                 "; comment\r\n\r\n# other\r\n" + rec11 + "\r\n\r\n",
                 {rec11 + "\n"}},
        LoadCase{"leadingBlankDropped",
                 " " + rec11 + "\r\n\t" + rec12 + "\r\n" + rec13 + "\r\n",
                 {rec13 + "\n"}},
        LoadCase{"unbracketedRecordDropped", "1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n", {}},
        LoadCase{"closingBracketFirstDropped", "]1,1,]\r\n", {}},
        LoadCase{"textAfterBracketKept",
                 rec2 + "\r\n" + rec13 + " note\r\n",
                 {rec2 + "\n", rec13 + " note\n"}},
        LoadCase{"missingClosingBracketKept", "[1,3,2,1,1,3\r\n", {"[1,3,2,1,1,3\n"}},
        LoadCase{"bracketAlone", "[\r\n", {"[\n"}},
        // Only CR LF and LF end lines; a lone CR is part of the line.
        LoadCase{"loneCrInsideLine", rec11 + "\r" + rec12 + "\r\n", {rec11 + "\r" + rec12 + "\n"}},
        LoadCase{"loneCrAtFileEnd", rec11 + "\r", {rec11 + "\r\n"}},
        LoadCase{"crCrLf", rec11 + "\r\r\n", {rec11 + "\r\n"}},
        LoadCase{
            "nulInsideRecordKept", std::string("[1,1\0x]\r\n", 9), {std::string("[1,1\0x]\n", 8)}},
        LoadCase{"nulBeforeBracketDropped", std::string("\0[1,1]\r\n", 8), {}},
        LoadCase{"duplicatesKeptInOrder",
                 Crlf(rec12 + "\n" + rec11 + "\n" + rec12 + "\n"),
                 {rec12 + "\n", rec11 + "\n", rec12 + "\n"}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// The held lines keep the order of the file, not that of their keys: the (1,6) and (1,5) records
// stay behind the group 2 line.
TEST(StoreLoadFile, MessyFixtureKeepsRecordLinesOnly) {
    LoadedDrive d(Fixture("messy.ActionConfig"));
    EXPECT_EQ(HeldLines(d.store),
              (Lines{
                  "[1,1,3,2,4,0,0,0,0,0,0,0,0,0,]\n",
                  "[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]\n",
                  "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,] note after the bracket\n",
                  "[2,V2.10,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n",
                  "[1,6,lone CR\rstays inside]\n",
                  "[1,5,0,0,0,0,0,0,0,0,0,0,0,0,]\n",
              }));
}

TEST(StoreLoadFile, DefaultConstructionReadsActionConfigOfTheWorkingDirectory) {
    // The drive must come first, because it becomes the working directory from which the default
    // constructor reads. The recorder must also exist before the store, since a message for a
    // missing file is shown during construction.
    TempDrive drive;
    drive.write(configName, Fixture("typical.ActionConfig"));
    MessageBoxRecorder boxes;
    CFileClass store;
    EXPECT_EQ(HeldLines(store), (Lines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"}));
    // The typical file has no (1,4) record, so this call appends one and saves, which shows that
    // the store writes to the same file it read.
    store.FindRecord(1, 4);
    EXPECT_EQ(drive.read(configName),
              Fixture("typical.ActionConfig") + "[1,4,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(StoreLoadFile, IsASnapshotOfConstructionTime) {
    LoadedDrive d(rec11 + "\r\n");
    // The file changes behind the store's back. Save does not read it again, so the rec12 line
    // written here is replaced by the held rec11.
    d.drive.write(configName, rec12 + "\r\n");
    EXPECT_EQ(HeldLines(d.store), Lines{rec11 + "\n"});
    d.store.Save();
    EXPECT_EQ(d.onDisk(), rec11 + "\r\n");
}

// ---------------------------------------------------------------------------------------------
// Save: the held lines, CR LF, nothing of the old file after the new end.

struct SaveCase {
    const char* name;
    std::string before;
    // The expected bytes after the first save and again after the second, so saving must reach a
    // stable form in one step.
    std::string after;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreSave : public testing::TestWithParam<SaveCase> {};

TEST_P(StoreSave, RewritesFileFromHeldLines) {
    const SaveCase& c = GetParam();
    LoadedDrive d(c.before);
    d.store.Save();
    EXPECT_EQ(d.onDisk(), c.after);
    // Saving again changes nothing.
    d.store.Save();
    EXPECT_EQ(d.onDisk(), c.after);
}

// Save writes nothing but the held lines, so whatever loading dropped also disappears from the
// file: comments, blank lines and bare LF ends. With no records held, the file becomes empty. The
// two stale cases have a result shorter than the old content, which would leave old bytes at the
// end if the file were not cut to its new length.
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
        SaveCase{"noRecordsEmptiesFile", "; nothing but a comment\r\n\r\n", ""},
        SaveCase{"loneCrKept", rec11 + "\r" + rec12 + "\r\n", rec11 + "\r" + rec12 + "\r\n"},
        SaveCase{"nulKept", std::string("[1,1\0x]\n", 8), std::string("[1,1\0x]\r\n", 9)}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(StoreSaveFile, ShorterRecordLeavesNoStaleBytes) {
    const std::string longRecord = "[1,1,1000000,2000000,3000000,0,0,0,0,0,0,0,0,0,]\r\n";
    LoadedDrive d(longRecord + rec12 + "\r\n");
    // FormatRecord changes the held line in place through the reference, and the file stays as it
    // was until Save. The new line is shorter than `longRecord`, so everything after it moves
    // towards the start of the file.
    FormatRecord({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, d.store.FindRecord(1, 1));
    d.store.Save();
    EXPECT_EQ(d.onDisk(), Crlf(rec11 + "\n" + rec12 + "\n"));
}

TEST(StoreSaveFile, LongerRecordOverwritesAndGrows) {
    LoadedDrive d(Crlf(rec11 + "\n" + rec12 + "\n"));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
    // plain literal would have a wider type and be rejected inside the braces. The two extreme
    // values make the line longer, and rec12 must move back without being overwritten.
    FormatRecord({1, 1, -2147483647 - 1, 2147483647, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 d.store.FindRecord(1, 1));
    d.store.Save();
    EXPECT_EQ(d.onDisk(), "[1,1,-2147483648,2147483647,1,0,0,0,0,0,0,0,0,0,]\r\n" + rec12 + "\r\n");
}

TEST(StoreSaveFile, WritesIntoTheExistingFile) {
    LoadedDrive d("; comment\r\n" + rec11 + "\r\n");
    const auto link = d.drive.path() / "SameFile";
    // A hard link is a second name for the same content. It shows the new bytes only if Save
    // writes into that content; putting a new file under the old name would leave "SameFile" with
    // the comment line.
    std::filesystem::create_hard_link(d.drive.path() / configName, link);
    // The mode is set explicitly so that the check after Save compares against a known value
    // rather than whatever the umask gave the file.
    std::filesystem::permissions(d.drive.path() / configName,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    d.store.Save();
    EXPECT_EQ(d.drive.read("SameFile"), rec11 + "\r\n");
    EXPECT_EQ(std::filesystem::status(d.drive.path() / configName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST(StoreSaveFile, FileGoneAtSaveIsNotCreated) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    std::filesystem::remove(d.drive.path() / configName);
    d.store.Save();
    // The typical file has no (1,4) record, so this appends one and sets its fields to 0. A
    // missing file is not handled like a failed save: no message is shown and the change stays in
    // the held lines instead of being taken back.
    WriteFormatRecord(d.store);
    EXPECT_FALSE(d.drive.exists(configName));
    EXPECT_TRUE(d.boxes.shown().empty());
    // The store still holds the change.
    EXPECT_EQ(d.store.Lines().back(), "[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\n");
}

TEST(StoreSaveFile, FileReplacedByFolderIsLeftAlone) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    std::filesystem::remove(d.drive.path() / configName);
    // The folder takes the name of the file after loading, so the store has lines to write but no
    // regular file to write to. Save must neither remove the folder nor leave anything inside it.
    std::filesystem::create_directory(d.drive.path() / configName);
    d.store.Save();
    EXPECT_TRUE(std::filesystem::is_directory(d.drive.path() / configName));
    EXPECT_TRUE(std::filesystem::is_empty(d.drive.path() / configName));
}

// ---------------------------------------------------------------------------------------------
// Missing or unreadable file at construction.

class LanguageFileScope {
public:
    // The old path is read in the initializer list, before the body sets the new one; the other
    // way round, the destructor would put back the path it is meant to undo.
    explicit LanguageFileScope(std::string path) : previous(LanguageFilePath()) {
        SetLanguageFilePath(std::move(path));
    }
    ~LanguageFileScope() { SetLanguageFilePath(previous); }
    // A copy would restore the path a second time, possibly after another scope had set its own.
    LanguageFileScope(const LanguageFileScope&) = delete;
    LanguageFileScope& operator=(const LanguageFileScope&) = delete;

private:
    std::string previous;
};

TEST(StoreMissingFile, ShowsConnectionMessageOnceAndStartsEmpty) {
    // The path must be set before the store is built, because the constructor already looks up the
    // text of its message.
    LanguageFileScope noLanguage("");
    // The false leaves the drive without the configuration file, so the store is constructed with
    // nothing to read.
    LoadedDrive d("", false);
    ASSERT_EQ(d.boxes.shown().size(), 1u);
    EXPECT_EQ(d.boxes.shown()[0].text, "Not found");
    EXPECT_EQ(d.boxes.shown()[0].caption, "Action");
    EXPECT_TRUE(d.store.Lines().empty());
    EXPECT_FALSE(d.drive.exists(configName));
}

TEST(StoreMissingFile, MessageIsTheEnglishConnectionText) {
    TempDrive drive;
    // The language file has to be on the drive and set as the current one before the store is
    // constructed; the relative path works because the drive is the working directory.
    WriteResourceFile(350, "Multi_English.ini");
    ASSERT_TRUE(drive.exists("Multi_English.ini"));
    LanguageFileScope english("./Multi_English.ini");
    MessageBoxRecorder boxes;
    CFileClass store;
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Connection failed.  Please connect your camera.");
    EXPECT_EQ(boxes.shown()[0].caption, "Action");
    EXPECT_TRUE(store.Lines().empty());
}

// The message belongs to the construction of a store, with no memory shared between stores, so two
// of them on the same empty drive show two boxes.
TEST(StoreMissingFile, EachStoreShowsItsOwnMessage) {
    TempDrive drive;
    MessageBoxRecorder boxes;
    CFileClass settingsHostStore;
    CFileClass firmwarePageStore;
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST(StoreMissingFile, DefaultsAreHeldButNoFileIsCreated) {
    LoadedDrive d("", false);
    // A default is the asked group and item followed by four 1s and zeros, and it is returned even
    // though there is no file to save it in.
    EXPECT_EQ(d.store.FindRecord(1, 3), "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    EXPECT_EQ(d.store.FindRecord(1, 1), "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    // Found again, not appended twice.
    EXPECT_EQ(&d.store.FindRecord(1, 3), &d.store.Lines()[0]);
    d.store.Save();
    // The order of these calls shows in the result: WriteClockRecord puts the language number 5
    // into the last field, and the reset that follows leaves 0 there.
    WriteClockRecord(GeneralSettings{2, 3, 2, 1, 2, 5}, d.store);
    ResetAllRecords(d.store);
    WriteVersionStrings({"V9", "ActionCamera.bin"}, d.store);
    // Lines stand in the order in which they were first needed: (1,3) and (1,1) were asked for
    // above, the reset adds (1,2), and the version line comes last.
    EXPECT_EQ(HeldLines(d.store), (Lines{
                                      "[1,3,2,2,1,3,0,0,0,0,0,0,2,0,]\n",
                                      "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                      "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                      "[2,V9,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n",
                                  }));
    EXPECT_FALSE(d.drive.exists(configName));
    // Only the construction showed a message.
    EXPECT_EQ(d.boxes.shown().size(), 1u);
}

TEST(StoreMissingFile, FolderInsteadOfFileIsUnreadable) {
    TempDrive drive;
    // A folder has the right name, and on POSIX systems it can even be opened for reading; only
    // the read itself fails. Checking that the name exists would therefore not be enough.
    std::filesystem::create_directory(drive.path() / configName);
    MessageBoxRecorder boxes;
    CFileClass store;
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(store.Lines().empty());
}

TEST(StoreMissingFile, FileWithoutReadPermissionIsUnreadable) {
    // Permission checks go by the effective user and do not stop root, so the file would load and
    // no message would appear.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDrive drive;
    drive.write(configName, Fixture("typical.ActionConfig"));
    // The permissions are removed only after the content is written, since the helper could not
    // open the file for writing afterwards.
    std::filesystem::permissions(drive.path() / configName, std::filesystem::perms::none);
    MessageBoxRecorder boxes;
    CFileClass store;
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(store.Lines().empty());
}

// ---------------------------------------------------------------------------------------------
// FindRecord: which line matches; a missing record is appended and saved at once.

struct FindCase {
    const char* name;
    std::string file;
    // The key passed to FindRecord. It can differ from the key in the found line, as group 2
    // ignores the item.
    int group;
    int item;
    std::string found; // the returned line
    std::string after; // the file afterwards
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreFind : public testing::TestWithParam<FindCase> {};

TEST_P(StoreFind, ReturnsMatchingOrAppendedLine) {
    const FindCase& c = GetParam();
    LoadedDrive d(c.file);
    // This must stay a reference: with a copy, the address comparison below would fail for every
    // case.
    std::string& line = d.store.FindRecord(c.group, c.item);
    EXPECT_EQ(line, c.found);
    EXPECT_EQ(d.onDisk(), c.after);
    // The reference is the held line itself.
    bool held = false;
    // Addresses are compared rather than text, because an equal duplicate or a copy would pass a
    // text comparison, yet edits made through it would not reach the line that Save writes.
    for (const std::string& h : d.store.Lines())
        held = held || &h == &line;
    EXPECT_TRUE(held);
}

// Built from the record constants at the top, so it must stay below them: within one file such
// objects are initialized from top to bottom.
const std::string typical = Crlf(rec11 + "\n" + rec12 + "\n" + rec13 + "\n" + rec2 + "\n");
// The comment line reveals a save. It is dropped on loading, so it is still in the file afterwards
// only if nothing was written.
const std::string withComment = "; comment\r\n" + typical;

// A key is read after all brackets are removed, so "[[1,]3,]" becomes "1,3," and matches (1,3).
// Blanks may stand before a number but not before the comma: "[ 1," matches while "[1 ," does not.
// Signs and leading zeros are accepted, and text after the key is ignored. Group 2 matches on the
// group alone, so asking for (2,7) returns the version line; other groups need the item too. The
// first match in file order wins. When nothing matches, a default with the asked key is appended
// and saved, which also cleans up the rest of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFind,
    testing::Values(
        FindCase{"first", typical, 1, 1, rec11 + "\n", typical},
        FindCase{"clock", typical, 1, 3, rec13 + "\n", typical},
        // Finding an existing record does not write; the comment survives.
        FindCase{"existingDoesNotSave", withComment, 1, 2, rec12 + "\n", withComment},
        FindCase{"missingAppendedAndSaved", withComment, 1, 4, "[1,4,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 typical + "[1,4,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n"},
        FindCase{"missingPhotoRecord", Crlf(rec12 + "\n"), 1, 1, "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf(rec12 + "\n[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"emptyFileGetsDefault", "", 1, 3, "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n"},
        FindCase{"firstOfDuplicates", Crlf("[1,1,7,0,0,0,0,0,0,0,0,0,0,0,]\n" + rec11 + "\n"), 1, 1,
                 "[1,1,7,0,0,0,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[1,1,7,0,0,0,0,0,0,0,0,0,0,0,]\n" + rec11 + "\n")},
        FindCase{"group2ByGroupAlone", typical, 2, 7, rec2 + "\n", typical},
        FindCase{"group2NumericItem", Crlf("[2,5,0,]\n"), 2, 1, "[2,5,0,]\n", Crlf("[2,5,0,]\n")},
        FindCase{"group2FirstOfSeveral", Crlf("[2,a,]\n[2,b,]\n"), 2, 1, "[2,a,]\n",
                 Crlf("[2,a,]\n[2,b,]\n")},
        FindCase{"group2GroupOnly", "[2\r\n", 2, 1, "[2\n", "[2\r\n"},
        FindCase{"group2DigitsThenText", "[2abc\r\n", 2, 1, "[2abc\n", "[2abc\r\n"},
        FindCase{"group2MissingDefaultIsNumeric", Crlf(rec11 + "\n"), 2, 1,
                 "[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf(rec11 + "\n[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"group2MissingKeepsAskedItem", "", 2, 7, "[2,7,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 "[2,7,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n"},
        FindCase{"otherGroupNeedsItem", Crlf("[1,1,]\n"), 1, 2, "[1,2,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[1,1,]\n[1,2,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"groupAloneDoesNotMatchOtherGroups", "[1\r\n", 1, 1,
                 "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n", Crlf("[1\n[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"blanksBeforeNumbers", "[ 1,\t3,0,]\r\n", 1, 3, "[ 1,\t3,0,]\n",
                 "[ 1,\t3,0,]\r\n"},
        FindCase{"blankBeforeCommaNoMatch", "[1 ,3,0,]\r\n", 1, 3,
                 "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[1 ,3,0,]\n[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"blankSeparatorNoMatch", "[1 3,0,]\r\n", 1, 3, "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[1 3,0,]\n[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"signsAndLeadingZeros", "[+01,003,]\r\n", 1, 3, "[+01,003,]\n", "[+01,003,]\r\n"},
        FindCase{"bracketsRemovedEverywhere", "[[1,]3,]\r\n", 1, 3, "[[1,]3,]\n", "[[1,]3,]\r\n"},
        FindCase{"textAfterKeyIgnored", "[1,3 is the clock\r\n", 1, 3, "[1,3 is the clock\n",
                 "[1,3 is the clock\r\n"},
        // 4294967297 is 2^32 + 1: it must not wrap round to 1.
        FindCase{"hugeGroupNoMatch", "[4294967297,3,]\r\n", 1, 3,
                 "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[4294967297,3,]\n[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"hugeGroupNotGroup2", "[4294967298,3,]\r\n", 2, 1,
                 "[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n",
                 Crlf("[4294967298,3,]\n[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n")},
        FindCase{"negativeKey", "[-1,-3,]\r\n", -1, -3, "[-1,-3,]\n", "[-1,-3,]\r\n"}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(StoreFindRecord, ReferenceSurvivesAppends) {
    LoadedDrive d(typical);
    std::string& photo = d.store.FindRecord(1, 1);
    // None of the items 10 to 1009 exists, so each call appends a line: the 4 lines of the file
    // and 1000 new ones make 1004.
    for (int item = 10; item < 1010; ++item)
        d.store.FindRecord(1, item);
    ASSERT_EQ(d.store.Lines().size(), 1004u);
    // Writes through the reference taken before the appends. The store must therefore keep its
    // lines at fixed addresses; a container that moves its elements as it grows, such as
    // std::vector, would leave `photo` dangling.
    FormatRecord({1, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, photo);
    EXPECT_EQ(d.store.Lines()[0], "[1,1,4,3,2,0,0,0,0,0,0,0,0,0,]\n");
    EXPECT_EQ(&d.store.FindRecord(1, 1), &photo);
}

TEST(StoreFindRecord, AppendedDefaultIsFoundNextTime) {
    LoadedDrive d(typical);
    std::string& first = d.store.FindRecord(1, 4);
    // The first call already stored the default, so this one must find that line: 4 lines from the
    // file plus 1 makes 5, not 6.
    std::string& second = d.store.FindRecord(1, 4);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(d.store.Lines().size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// Bad input: loads without crash or hang.

std::string ManyRecords(std::size_t count) {
    std::string text;
    // Items start at 100, which keeps the low keys such as (1,3) and (1,4) free for the test that
    // uses this text.
    for (std::size_t i = 0; i < count; ++i)
        text += "[1," + std::to_string(100 + i) + ",1,1,1,1,0,0,0,0,0,0,0,0,]\r\n";
    return text;
}

TEST(StoreBadInput, OverlongLineIsHeldWhole) {
    // 1 << 20 is 1048576 characters, enough to show that a line is not cut or split at some buffer
    // size.
    const std::string longLine = "[1,3," + std::string(1 << 20, 'x') + "]";
    LoadedDrive d(longLine + "\r\n" + rec11 + "\r\n");
    ASSERT_EQ(d.store.Lines().size(), 2u);
    EXPECT_TRUE(SameBytes(d.store.Lines()[0], longLine + "\n"));
    // Its key still matches; its fields from "x" on read as 0.
    RecordValues values{};
    ParseRecord(d.store.FindRecord(1, 3), values);
    EXPECT_EQ(values, (RecordValues{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    d.store.Save();
    EXPECT_TRUE(SameBytes(d.onDisk(), longLine + "\r\n" + rec11 + "\r\n"));
}

TEST(StoreBadInput, OverlongNumberReadsAsNoNumber) {
    const std::string digits(1 << 20, '7');
    // The first line has a valid key and an oversized third field. That field reads as 0 and
    // parsing ends there, so the 5 behind it is read as 0 too. The second line is only a bracket
    // and digits.
    LoadedDrive d("[1,3," + digits + ",5,]\r\n[" + digits + "\r\n");
    RecordValues values{};
    ParseRecord(d.store.FindRecord(1, 3), values);
    EXPECT_EQ(values, (RecordValues{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The all-digit line has no key: asking for (1,7) appends a default.
    EXPECT_EQ(d.store.FindRecord(1, 7), "[1,7,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    // Two lines from the file and the appended default. The search for (1,3) added nothing,
    // because it matched the first line.
    EXPECT_EQ(d.store.Lines().size(), 3u);
}

TEST(StoreBadInput, BinaryJunkWithNulBytes) {
    std::string junk;
    // 7 is odd, so in each round byte * 7 runs through all 256 values once, NUL, CR and LF
    // included. Adding `round` shifts where the sequence starts. The result is 64 * 256 = 16384
    // bytes.
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte)
            junk += static_cast<char>((byte * 7 + round) & 0xFF);
    // Junk never starts a line with "[" here, except the lines made on purpose.
    std::string clean;
    // Without LF the junk stays a single line, and without "[" it cannot look like a record; the
    // other bytes, NUL and CR among them, remain.
    for (char c : junk)
        clean += (c == '\n' || c == '[') ? '.' : c;
    // Four lines, of which only the second starts with "[". The first and the last begin with a
    // NUL from the junk, and the third has two bytes in front of rec11, so even a valid record is
    // dropped there. The lengths 7 and 2 are given because the literals contain a NUL.
    const std::string file = clean + "\n" + std::string("[1,3\0\xFF,", 7) + clean + "\r\n" +
                             std::string("\x1A\0", 2) + rec11 + "\n" + clean + std::string(1, '\0');
    LoadedDrive d(file);
    ASSERT_EQ(d.store.Lines().size(), 1u);
    EXPECT_TRUE(SameBytes(d.store.Lines()[0], std::string("[1,3\0\xFF,", 7) + clean + "\n"));
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    // The junk record is the clock record; its fields from the NUL on read as 0: a blank clock.
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(date, 31575600);
    d.store.Save();
    EXPECT_TRUE(SameBytes(d.onDisk(), std::string("[1,3\0\xFF,", 7) + clean + "\r\n"));
}

TEST(StoreBadInput, MissingClosingBracketStillReads) {
    LoadedDrive d("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,\r\n");
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    // The fields 4,7,44,13,5,0 are day, month, years since 1970, hour, minute and second: 1970 +
    // 44 is 2014. The last field, 1, is the language number and is read although no bracket closes
    // the line.
    EXPECT_EQ(date, 1404471900); // 4 July 2014 13:05:00 in Berlin
    EXPECT_EQ(settings.languageNumber, 1);
    EXPECT_EQ(d.store.Lines().size(), 1u);
}

TEST(StoreBadInput, SeveralMegabytesLoadFindAndSave) {
    // The steady clock is not affected by changes to the system time, so the limit at the end
    // measures only elapsed time.
    const auto started = std::chrono::steady_clock::now();
    const std::string bulk = ManyRecords(150000); // about 5.5 MB
    ASSERT_GT(bulk.size(), 4u << 20);
    // The clock record comes last, so looking it up has to pass all 150000 generated lines first.
    LoadedDrive d(bulk + rec13 + "\r\n");
    ASSERT_EQ(d.store.Lines().size(), 150001u);
    EXPECT_EQ(d.store.FindRecord(1, 3), rec13 + "\n");
    // No generated line has the key (1,4), so this appends a record and writes the whole file
    // again, which puts the large save inside the time limit.
    WriteFormatRecord(d.store);
    EXPECT_TRUE(SameBytes(d.onDisk(), bulk + rec13 + "\r\n[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\r\n"));
    // A wide limit that a slow machine still meets, but that loading, finding or saving would
    // exceed if the cost grew much faster than the number of lines.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST(StoreBadInput, SeveralMegabytesOfOneLine) {
    // A bracket followed by 5 MiB of blanks and no line end. Blanks before a number are skipped,
    // so the search reads through all of them and finds no key, and a default is appended.
    const std::string line = "[" + std::string(5 << 20, ' ');
    LoadedDrive d(line);
    ASSERT_EQ(d.store.Lines().size(), 1u);
    EXPECT_EQ(d.store.FindRecord(1, 1), "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    EXPECT_TRUE(SameBytes(d.onDisk(), line + "\r\n[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n"));
}

// ---------------------------------------------------------------------------------------------
// One store shared by several owners.

// A page that keeps the store it was handed, as the photo, video, general and firmware pages do.
struct Owner {
    // Only a reference, so all owners see the same lines and the store must outlive them.
    CFileClass& store;
};

TEST(StoreShared, InterleavedWritesThroughTwoOwnersAllReachTheFile) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    Owner settingsPage{d.store};
    Owner firmwarePage{d.store};

    // The settings 1, 2, 3, 1, 1, 4 end up in the record as 1,3,1,2 after the key and 1,4 at the
    // end. The date and time fields 4,7,44,13,5,0 in between stay as they were in the file.
    WriteClockRecord(GeneralSettings{1, 2, 3, 1, 1, 4}, settingsPage.store);
    WriteVersionStrings({"V2.00", "ActionCamera.bin"}, firmwarePage.store);
    // Unlike the writers above, FormatRecord only changes the held line, so an explicit Save
    // follows. A save writes all held lines, whichever owner changed them.
    FormatRecord({1, 1, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, settingsPage.store.FindRecord(1, 1));
    settingsPage.store.Save();
    WriteFormatRecord(firmwarePage.store);

    // Changed records keep their place in the file; only the new (1,4) line goes to the end,
    // behind the group 2 line.
    EXPECT_EQ(d.onDisk(), "[1,1,3,2,2,0,0,0,0,0,0,0,0,0,]\r\n"
                          "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                          "[1,3,1,3,1,2,4,7,44,13,5,0,1,4,]\r\n"
                          "[2,V2.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n"
                          "[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\r\n");

    // What one owner wrote, the other reads.
    VersionTexts texts;
    ReadVersionStrings(settingsPage.store, texts);
    EXPECT_EQ(texts.version, "V2.00");
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(firmwarePage.store, settings, date, time);
    EXPECT_EQ(settings.languageNumber, 4);
}

TEST(StoreShared, OwnerHoldingALineSeesTheOtherOwnersAppend) {
    LoadedDrive d(Crlf(rec11 + "\n"));
    Owner photoPage{d.store};
    Owner firmwarePage{d.store};
    // This reference is held across the other owner's append below, which is the case that must
    // not invalidate it.
    std::string& photo = photoPage.store.FindRecord(1, 1);
    VersionTexts texts;
    // Even a read can change the store: with no group 2 line present, the lookup adds one and
    // saves the file.
    ReadVersionStrings(firmwarePage.store, texts); // appends the group-2 default
    // If the append had moved the line, this would write to a stale place and the file would keep
    // 1,1,1 in the photo record.
    FormatRecord({1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, photo);
    photoPage.store.Save();
    EXPECT_EQ(d.onDisk(), "[1,1,2,2,2,0,0,0,0,0,0,0,0,0,]\r\n[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n");
}

} // namespace
