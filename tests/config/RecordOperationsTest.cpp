// SPDX-License-Identifier: GPL-3.0-or-later
// WriteFormatRecord, ReadVersionStrings, WriteVersionStrings and ResetAllRecords.

#include "config/RecordOperations.h"
#include "config/GeneralRecord.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

using configtest::configName;
using configtest::Crlf;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::LoadedDrive;

// These records carry their own LF, as the lines held by the store do, and Crlf turns them into
// the CR LF form of the file. The records of the same names in configtest lack the LF, so the two
// sets can't be swapped without changing every case that joins them.
const std::string rec11 = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\n";
const std::string rec12 = "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n";
const std::string rec13 = "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\n";
// The text form still has 14 fields: the group, two texts and eleven zeros. The eleven blanks
// after the closing bracket belong to the record, so a comparison fails when one is lost.
const std::string rec2 = "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n";
// All twelve fields after group 1, item 4 are zero. The default the store appends for a missing
// record has ones in fields 3 to 6, so a writer that saved the bare default would not produce this
// line.
const std::string format = "[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\n";

// ---------------------------------------------------------------------------------------------
// WriteFormatRecord

struct FileCase {
    const char* name;
    std::string before;
    // The whole file in bytes, not just the record under test, so a case also fails when a
    // neighbouring line is changed, moved or lost.
    std::string after;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FileCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatRequest : public testing::TestWithParam<FileCase> {};

// Record14 means group 1, item 4. The test calls no Save of its own, so WriteFormatRecord has to
// bring the line to the drive by itself.
TEST_P(FormatRequest, WritesRecord14AsZeros) {
    const FileCase& c = GetParam();
    LoadedDrive d(c.before);
    WriteFormatRecord(d.store);
    EXPECT_EQ(d.OnDisk(), c.after);
}

// An existing record keeps its position and is rewritten as a whole: "[1,4,5,] please format"
// loses its trailing text too. A missing one goes to the end. The save writes the record lines
// only, which is why "; x" is gone afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatRequest,
    testing::Values(FileCase{"missingAppended", Fixture("typical.ActionConfig"),
                             Fixture("typical.ActionConfig") + Crlf(format)},
                    FileCase{"existingReplacedInPlace",
                             Crlf(rec11 + "[1,4,1,1,1,1,0,0,0,0,0,0,0,0,]\n" + rec12),
                             Crlf(rec11 + format + rec12)},
                    FileCase{"existingWithTextReplaced", Crlf("[1,4,5,] please format\n" + rec11),
                             Crlf(format + rec11)},
                    FileCase{"alreadyRequested", Crlf(format), Crlf(format)},
                    FileCase{"commentsDropped", "; x\r\n" + Crlf(rec11), Crlf(rec11 + format)},
                    FileCase{"emptyFile", "", Crlf(format)}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// ReadVersionStrings

struct ReadVersionCase {
    const char* name;
    std::string file;
    // What the caller's texts hold before the call. A non-empty value shows that reading appends:
    // "old-" and the field V1.00 give "old-V1.00".
    VersionTexts before;
    VersionTexts texts;
    std::string after; // the file afterwards
};

void PrintTo(const ReadVersionCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionRead : public testing::TestWithParam<ReadVersionCase> {};

// Fields count from 1 with the group as field 1, so in "[2,V1.00,ActionCamera.bin,...]" the
// version is field 2 and the file name field 3. Because the texts are appended, a caller who wants
// only the stored values must pass empty ones.
TEST_P(VersionRead, AppendsFields2And3AndWritesNothing) {
    const ReadVersionCase& c = GetParam();
    LoadedDrive d(c.file);
    VersionTexts texts = c.before;
    ReadVersionStrings(d.store, texts);
    EXPECT_EQ(texts.version, c.texts.version);
    EXPECT_EQ(texts.fileName, c.texts.fileName);
    EXPECT_EQ(d.OnDisk(), c.after);
}

// Commas part the fields and brackets are dropped wherever they stand: "[2,[V]1,]a[b],0,]" splits
// into 2, V1 and ab. The record is found by group 2 alone, so in "[2,9,fw.bin,0,]" the 9 is the
// version and not an item to match. In groupOnly there is no comma at all, so the LF stays in
// field 1 and both texts remain empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionRead,
    testing::Values(
        ReadVersionCase{"typical",
                        Fixture("typical.ActionConfig"),
                        {},
                        {"V1.00", "ActionCamera.bin"},
                        Fixture("typical.ActionConfig")},
        ReadVersionCase{"appendsToGivenTexts",
                        Fixture("typical.ActionConfig"),
                        {"old-", "file-"},
                        {"old-V1.00", "file-ActionCamera.bin"},
                        Fixture("typical.ActionConfig")},
        ReadVersionCase{"anyItemOfGroup2",
                        Crlf(rec11 + "[2,9,fw.bin,0,]\n"),
                        {},
                        {"9", "fw.bin"},
                        Crlf(rec11 + "[2,9,fw.bin,0,]\n")},
        // A missing record reads as the numeric default a writer would append; none is.
        ReadVersionCase{"missingReadsNumericDefault", Crlf(rec11), {}, {"1", "1"}, Crlf(rec11)},
        ReadVersionCase{"bracketsSkipped",
                        Crlf("[2,[V]1,]a[b],0,]\n"),
                        {},
                        {"V1", "ab"},
                        Crlf("[2,[V]1,]a[b],0,]\n")},
        ReadVersionCase{"emptyTexts",
                        Crlf("[2,,,0,0,0,0,0,0,0,0,0,0,0,]           \n"),
                        {"a", "b"},
                        {"a", "b"},
                        Crlf("[2,,,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        ReadVersionCase{"blanksKept",
                        Crlf("[2, V 1 , a b ,0,]\n"),
                        {},
                        {" V 1 ", " a b "},
                        Crlf("[2, V 1 , a b ,0,]\n")},
        // The walk covers the whole held line, its LF included: a record that ends after field 2
        // or 3 gives that field the LF.
        ReadVersionCase{
            "endsAfterField3", Crlf("[2,V1,fw]\n"), {}, {"V1", "fw\n"}, Crlf("[2,V1,fw]\n")},
        ReadVersionCase{"endsAfterField2", "[2,V1\r\n", {}, {"V1\n", ""}, "[2,V1\r\n"},
        ReadVersionCase{"groupOnly", "[2\r\n", {}, {"", ""}, "[2\r\n"},
        ReadVersionCase{"eightBitBytesKept",
                        Crlf("[2,V\xE9,f\x01,0,]\n"),
                        {},
                        {"V\xE9", "f\x01"},
                        Crlf("[2,V\xE9,f\x01,0,]\n")}),
    [](const testing::TestParamInfo<ReadVersionCase>& info) {
        // GoogleTest builds the test name from this, so each case name must be unique in its suite
        // and made of letters, digits or underscores.
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------------------------
// WriteVersionStrings

struct WriteVersionCase {
    const char* name;
    std::string before;
    VersionTexts texts;
    std::string after;
};

void PrintTo(const WriteVersionCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionWrite : public testing::TestWithParam<WriteVersionCase> {};

// Checks the written bytes first and then the way back through ReadVersionStrings, so the writer
// and the reader can't drift apart in their idea of the fields.
TEST_P(VersionWrite, WritesTextFormWithElevenBlanks) {
    const WriteVersionCase& c = GetParam();
    LoadedDrive d(c.before);
    WriteVersionStrings(c.texts, d.store);
    EXPECT_EQ(d.OnDisk(), c.after);
    // It reads back as written.
    ActionConfigFile reloaded(configName);
    // Must start empty: ReadVersionStrings appends, and leftover text would spoil the comparison.
    // The store it reads from is a second one, so the texts come from the saved file and not from
    // the lines d.store still holds.
    VersionTexts back;
    ReadVersionStrings(reloaded, back);
    EXPECT_EQ(back.version, c.texts.version);
    EXPECT_EQ(back.fileName, c.texts.fileName);
}

// The record is matched by its group only, so "[2,7,7,...]" is replaced where it stands instead of
// gaining a second group 2 line. Texts of any length yield a fresh line: "1" and "a" leave nothing
// of the longer V1.00 and ActionCamera.bin behind. Empty texts keep their commas, which holds the
// record at 14 fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionWrite,
    testing::Values(
        WriteVersionCase{"replacesInPlace",
                         Fixture("typical.ActionConfig"),
                         {"V2.01", "ActionCamera.bin"},
                         Crlf(rec11 + rec12 + rec13 +
                              "[2,V2.01,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        WriteVersionCase{
            "shorterLeavesNoStaleBytes",
            Fixture("typical.ActionConfig"),
            {"1", "a"},
            Crlf(rec11 + rec12 + rec13 + "[2,1,a,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        WriteVersionCase{"missingAppended",
                         Crlf(rec11 + rec13),
                         {"V1.00", "ActionCamera.bin"},
                         Crlf(rec11 + rec13 + rec2)},
        WriteVersionCase{"otherItemReplaced",
                         Crlf("[2,7,7,7,7,7,7,7,7,7,7,7,7,7,]\n" + rec11),
                         {"V3", "x.bin"},
                         Crlf("[2,V3,x.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n" + rec11)},
        WriteVersionCase{
            "emptyTexts", Crlf(rec2), {"", ""}, Crlf("[2,,,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        WriteVersionCase{
            "blanksAndDots",
            Crlf(rec2),
            {"V 1.0 beta", "Action Camera.bin"},
            Crlf("[2,V 1.0 beta,Action Camera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        WriteVersionCase{"commentsDropped",
                         "; fw\r\n" + Crlf(rec2),
                         {"V2", "ActionCamera.bin"},
                         Crlf("[2,V2,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n")},
        WriteVersionCase{"emptyFile",
                         "",
                         {"V2", "ActionCamera.bin"},
                         Crlf("[2,V2,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n")}),
    [](const testing::TestParamInfo<WriteVersionCase>& info) {
        return std::string(info.param.name);
    });

TEST(VersionWriteRecord, HeldLineIsTheTextForm) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    WriteVersionStrings({"V2", "f.bin"}, d.store);
    // Index 3 is the group 2 record, the fourth line of the typical file. The held line ends in LF
    // alone; the CR appears only in the file.
    EXPECT_EQ(d.store.Lines()[3], "[2,V2,f.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n");
}

struct UnsafeCase {
    const char* name;
    VersionTexts texts;
};

void PrintTo(const UnsafeCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionWriteUnsafe : public testing::TestWithParam<UnsafeCase> {};

// The first file has a group 2 record and the second lacks one, where a writer that looked up its
// line before checking the texts would already have appended a default. The leading comment gives
// away a save, since a save drops it.
TEST_P(VersionWriteUnsafe, RefusesAndWritesNothing) {
    const UnsafeCase& c = GetParam();
    for (const std::string& before :
         {"; comment\r\n" + Fixture("typical.ActionConfig"), "; comment\r\n" + Crlf(rec11)}) {
        LoadedDrive d(before);
        // Taken before the call, so that the lines after the exception can be compared with it by
        // value.
        const auto held = HeldLines(d.store);
        EXPECT_THROW(WriteVersionStrings(c.texts, d.store), UnsafeVersionText);
        EXPECT_EQ(d.OnDisk(), before);       // not even the comment is dropped: no Save
        EXPECT_EQ(HeldLines(d.store), held); // no default record appended
    }
}

// Each character would break the record. "V1,0" would read back as version V1 and file name 0,
// "V1]" would lose its bracket, and a CR or LF would end the line early. One bad text is enough to
// refuse both.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionWriteUnsafe,
    testing::Values(UnsafeCase{"commaInVersion", {"V1,0", "ActionCamera.bin"}},
                    UnsafeCase{"openBracketInVersion", {"V[1", "ActionCamera.bin"}},
                    UnsafeCase{"closeBracketInVersion", {"V1]", "ActionCamera.bin"}},
                    UnsafeCase{"crInVersion", {"V1\r", "ActionCamera.bin"}},
                    UnsafeCase{"lfInVersion", {"V1\n", "ActionCamera.bin"}},
                    UnsafeCase{"commaInFileName", {"V1", "a,b.bin"}},
                    UnsafeCase{"openBracketInFileName", {"V1", "[a.bin"}},
                    UnsafeCase{"closeBracketInFileName", {"V1", "a].bin"}},
                    UnsafeCase{"crInFileName", {"V1", "a.bin\r"}},
                    UnsafeCase{"lfInFileName", {"V1", "\na.bin"}}, UnsafeCase{"both", {",", "]"}}),
    [](const testing::TestParamInfo<UnsafeCase>& info) { return std::string(info.param.name); });

// With no file on the drive the store starts without lines. The refusal must leave it so and must
// not create the file either.
TEST(VersionWriteUnsafeFile, MissingFileStoreAppendsNothing) {
    LoadedDrive d("", false);
    EXPECT_THROW(WriteVersionStrings({"V1", "a,b"}, d.store), UnsafeVersionText);
    EXPECT_TRUE(d.store.Lines().empty());
    EXPECT_FALSE(d.drive.Exists(configName));
}

TEST(VersionStorableText, TakesUpTo64PrintableAsciiCharactersWithoutCommaOrBrackets) {
    // The limits that still pass: the empty text, the blank and the tilde as the first and last
    // printable ASCII characters, and a length of exactly 64.
    for (const std::string& good :
         {std::string(), std::string("V1.00 beta"), std::string("ActionCamera.bin"),
          std::string(" ~;{}()"), std::string(64, 'v')})
        EXPECT_TRUE(IsStorableVersionText(good)) << good;
    // The explicit length 3 keeps the NUL in the string; without it the constructor would stop at
    // V1, which is storable. 0x7F is the first code above the tilde, and 65 characters are one too
    // many. The byte 0xE9 is refused here, though ReadVersionStrings hands it on when a file
    // already has it.
    for (const std::string& bad :
         {std::string(","), std::string("["), std::string("]"), std::string("a,"),
          std::string("a]b"), std::string("\r"), std::string("a\r\nb"), std::string("tab\tx"),
          std::string("V1\0", 3), std::string("V\x7f"), std::string("V\x1b[0m"),
          std::string("V\xe9"), std::string(65, 'v')})
        EXPECT_FALSE(IsStorableVersionText(bad)) << testing::PrintToString(bad);
}

// ---------------------------------------------------------------------------------------------
// ResetAllRecords

class ResetAll : public testing::TestWithParam<FileCase> {};

// The clock is fields 7 to 12 of record 1,3. The reset sets the fields around it:
// "[1,3,1,1,1,1,1,1,1,1,1,1,1,1,]" becomes 2,2,1,3 in fields 3 to 6, keeps its six ones, and ends
// in 2,0.
TEST_P(ResetAll, WritesDefaultsKeepsClock) {
    const FileCase& c = GetParam();
    LoadedDrive d(c.before);
    ResetAllRecords(d.store);
    EXPECT_EQ(d.OnDisk(), c.after);
}

// Records that exist stay where they are, and missing ones follow in the order 1,1 then 1,2 then
// 1,3. The clock is copied without a check, so month 13 or hour 24 survives. A record 1,3 that had
// to be appended gets a clock of zeros. Group 2 and the format request are not touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetAll,
    testing::Values(
        FileCase{"typical", Fixture("typical.ActionConfig"), Fixture("typical-reset.saved")},
        FileCase{"messy", Fixture("messy.ActionConfig"), Fixture("messy-reset.saved")},
        FileCase{"emptyFile", "",
                 Crlf("[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n"
                      "[1,3,2,2,1,3,0,0,0,0,0,0,2,0,]\n")},
        FileCase{"missingRecordsAppendedInOrder", Crlf(rec2 + "[1,3,1,1,1,1,1,1,1,1,1,1,1,1,]\n"),
                 Crlf(rec2 + "[1,3,2,2,1,3,1,1,1,1,1,1,2,0,]\n[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n"
                             "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n")},
        FileCase{"keepsImpossibleClock", Crlf("[1,3,9,9,9,9,0,13,-71,24,60,60,9,9,]\n"),
                 Crlf("[1,3,2,2,1,3,0,13,-71,24,60,60,2,0,]\n[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n"
                      "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n")},
        FileCase{"twiceSameResult", Fixture("typical-reset.saved"), Fixture("typical-reset.saved")},
        FileCase{"formatRequestLeftAlone", Fixture("typical.ActionConfig") + Crlf(format),
                 Fixture("typical-reset.saved") + Crlf(format)}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(ResetAllFile, ReadsBackAsDefaultsWithTheOldClock) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    ResetAllRecords(d.store);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(settings.tvType, 2);
    EXPECT_EQ(settings.frequency, 3);
    EXPECT_EQ(settings.autoPowerOff, 2);
    EXPECT_EQ(settings.option5, 1);
    EXPECT_EQ(settings.autoRotation, 2);
    EXPECT_EQ(settings.languageNumber, 0);
    // The typical clock fields are 4,7,44,13,5,0, where 44 counts the years from 1970. Berlin has
    // summer time then, two hours ahead of UTC, so 13:05 is 11:05 UTC. The number holds for that
    // time zone only.
    EXPECT_EQ(date, 1404471900); // 4 July 2014 13:05:00 in Berlin, as before
}

// Unlike an empty file, which receives the three defaults, a missing one stays missing. The
// defaults are still in the held lines, so the store goes on with the reset values.
TEST(ResetAllFile, MissingFileIsNotCreated) {
    LoadedDrive d("", false);
    ResetAllRecords(d.store);
    EXPECT_FALSE(d.drive.Exists(configName));
    EXPECT_EQ(HeldLines(d.store), (std::vector<std::string>{"[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                                            "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                                            "[1,3,2,2,1,3,0,0,0,0,0,0,2,0,]\n"}));
}

} // namespace
