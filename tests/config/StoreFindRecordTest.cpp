// SPDX-License-Identifier: GPL-3.0-or-later
// The store ActionConfigFile: FindRecord and RecordToWrite, and one store shared by several
// owners.

#include "config/ActionConfigFile.h"
#include "config/ConfigFileText.h"
#include "config/ConfigRecord.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

using configtest::Crlf;
using configtest::Fixture;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;

// ---------------------------------------------------------------------------------------------
// Which line matches. FindRecord only looks; RecordToWrite appends a missing record, which
// reaches the file with the writer's save.

struct FindCase {
    const char* name;
    std::string file;
    int group;
    int item;
    // In the held form, so it ends in LF alone even where the file has CR LF.
    std::string found; // the line found, or appended when the file lacks it
    // This also tells the test whether the record is missing: a case for an existing record must
    // repeat `file` exactly, and any difference makes the test expect an append.
    std::string after; // the file after the writer's save; `file` when nothing was appended
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreFind : public testing::TestWithParam<FindCase> {};

// Runs the two lookups one after the other on the same store. FindRecord goes first, because
// RecordToWrite would append the record and hide that it was missing.
TEST_P(StoreFind, LooksUpWithoutWritingAndAppendsOnlyForAWriter) {
    const FindCase& c = GetParam();
    LoadedDrive d(c.file);
    const bool missing = c.after != c.file;
    const std::string* looked = d.store.FindRecord(c.group, c.item);
    if (missing)
        EXPECT_EQ(looked, nullptr);
    else
        EXPECT_EQ(looked ? *looked : "(none)", c.found);
    // FindRecord must not have appended. The count is of record lines, so a comment in the file
    // does not disturb it.
    EXPECT_EQ(d.store.Lines().size(), RecordLinesOf(c.file).size());

    std::string& line = d.store.RecordToWrite(c.group, c.item);
    EXPECT_EQ(line, c.found);
    // Holds for missing records too: RecordToWrite changes the held lines only, and the drive sees
    // the new line with Save.
    EXPECT_EQ(d.OnDisk(), c.file) << "appended before any save";
    if (missing)
        d.store.Save();
    EXPECT_EQ(d.OnDisk(), c.after);
    // The reference is the held line itself.
    bool held = false;
    // Compares addresses, not texts. A reference to an equal copy would pass the check above, yet
    // whatever a writer put into it would never be saved.
    for (const std::string& h : d.store.Lines())
        held = held || &h == &line;
    EXPECT_TRUE(held);
}

// The configtest records come without a line end, so each gets its LF here before Crlf makes file
// bytes of them.
const std::string typical = Crlf(rec11 + "\n" + rec12 + "\n" + rec13 + "\n" + rec2 + "\n");
const std::string withComment = "; comment\r\n" + typical;

// A key is read as two numbers after all brackets are removed: "[[1,]3,]" becomes "1,3," and
// "[+01,003,]" is 1 and 3. Blanks may precede a number but not the comma after it. Of duplicates
// the first wins. Group 2 ignores the item asked for, so asking for 2,7 finds the version record;
// only when none exists does the 7 go into the default. 4294967298 is 2^32 + 2 and must not be
// taken for group 2.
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

// Pages keep the reference while others append, so the held strings must not move in memory. A
// plain std::vector of strings would move them as it grows and leave the reference dangling.
TEST(StoreFindRecord, ReferenceSurvivesAppends) {
    LoadedDrive d(typical);
    std::string& photo = d.store.RecordToWrite(1, 1);
    for (int item = 10; item < 1010; ++item)
        d.store.RecordToWrite(1, item);
    // The four lines of the file and the thousand items 10 to 1009, none of which matched an
    // existing record.
    ASSERT_EQ(d.store.Lines().size(), 1004u);
    FormatRecord({1, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, photo);
    EXPECT_EQ(d.store.Lines()[0], "[1,1,4,3,2,0,0,0,0,0,0,0,0,0,]\n");
    EXPECT_EQ(d.store.FindRecord(1, 1), &photo);
}

// The second call has to find the line the first one appended, though nothing was saved in
// between. Otherwise each writer would add another duplicate, and there would be six lines instead
// of five.
TEST(StoreFindRecord, AppendedDefaultIsFoundNextTime) {
    LoadedDrive d(typical);
    std::string& first = d.store.RecordToWrite(1, 4);
    std::string& second = d.store.RecordToWrite(1, 4);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(d.store.FindRecord(1, 4), &first);
    EXPECT_EQ(d.store.Lines().size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// One store shared by several owners.

// A page that keeps the store it was handed, as the photo, video, general and firmware pages do.
struct Owner {
    // A reference, so all owners work on the same held lines. With a store of its own, each
    // owner's save would write back its old copy of the other's records. The store must outlive
    // the owner.
    ActionConfigFile& store;
};

TEST(StoreShared, InterleavedWritesThroughTwoOwnersAllReachTheFile) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    Owner settingsPage{d.store};
    Owner firmwarePage{d.store};

    // Fields 3 to 6 become 1,3,1,2 and fields 13 and 14 become 1,4, while the clock 4,7,44,13,5,0
    // between them stays. The second member, 2, is the frequency and lands in field 6.
    WriteGeneralRecord(GeneralSettings{1, 2, 3, 1, 1, 4}, settingsPage.store);
    WriteVersionStrings({"V2.00", "ActionCamera.bin"}, firmwarePage.store);
    // FormatRecord changes only the held line, so the Save below is needed. The Write functions
    // before and after it save by themselves.
    FormatRecord({1, 1, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 settingsPage.store.RecordToWrite(1, 1));
    settingsPage.store.Save();
    WriteFormatRecord(firmwarePage.store);

    // The changed records keep their places in the file, and the format request comes last because
    // it was not there before.
    EXPECT_EQ(d.OnDisk(), "[1,1,3,2,2,0,0,0,0,0,0,0,0,0,]\r\n"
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
    // Reads through the other owner than the one that wrote the general record; the 4 comes from
    // the shared lines.
    ReadClock(firmwarePage.store, settings, date, time);
    EXPECT_EQ(settings.languageNumber, 4);
}

TEST(StoreShared, OwnerHoldingALineSeesTheOtherOwnersAppend) {
    LoadedDrive d(Crlf(rec11 + "\n"));
    Owner photoPage{d.store};
    Owner firmwarePage{d.store};
    std::string& photo = photoPage.store.RecordToWrite(1, 1);
    // Appends the default "[2,1,1,1,1,1,0,...]" without a save, while the photo page still holds
    // its reference.
    firmwarePage.store.RecordToWrite(2, 1);
    FormatRecord({1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, photo);
    // One Save writes every held line, so the firmware page's append reaches the file along with
    // the photo record.
    photoPage.store.Save();
    EXPECT_EQ(d.OnDisk(), "[1,1,2,2,2,0,0,0,0,0,0,0,0,0,]\r\n[2,1,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n");
}

} // namespace
