// SPDX-License-Identifier: GPL-3.0-or-later
// The store ActionConfigFile when "ActionConfig" is missing or unreadable at construction, and when
// it holds bad input.

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using configtest::configName;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::Lines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec13;
using configtest::SameBytes;

// The store shows nothing itself: it says why it could not read, and the window tells the user.
TEST(StoreMissingFile, SaysWhyAndStartsEmptyShowingNothing) {
    // The second argument keeps the drive without a file, as the last check confirms.
    LoadedDrive d("", false);
    EXPECT_FALSE(d.store.Loaded());
    EXPECT_EQ(d.store.ReadFailure().failure, platform::FileFailure::Disconnected);
    // The system's error number is kept beside the broader kind of failure.
    EXPECT_EQ(d.store.ReadFailure().error, ENOENT);
    EXPECT_TRUE(d.boxes.ShownBoxes().empty());
    EXPECT_TRUE(d.store.Lines().empty());
    EXPECT_FALSE(d.drive.Exists(configName));
}

TEST(StoreMissingFile, AFileThatReadsHasNoReadFailure) {
    LoadedDrive d(Fixture("typical.ActionConfig"));
    EXPECT_TRUE(d.store.Loaded());
    // The result converts to true when nothing failed, so true is the good outcome here.
    EXPECT_TRUE(d.store.ReadFailure());
}

TEST(StoreMissingFile, DefaultsAreHeldButNoFileIsCreated) {
    LoadedDrive d("", false);
    // Neither key is held yet, so each of these two calls appends a default. The lines stand in
    // the order of the calls, (1,3) before (1,1).
    EXPECT_EQ(d.store.RecordToWrite(1, 3), "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    EXPECT_EQ(d.store.RecordToWrite(1, 1), "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    // Found again, not appended twice.
    EXPECT_EQ(&d.store.RecordToWrite(1, 3), &d.store.Lines()[0]);
    d.store.Save();
    // The writers treat this store like a loaded one: a record already held is rewritten where it
    // stands and a new one goes to the end, so (1,3) stays first.
    WriteGeneralRecord(GeneralSettings{2, 3, 2, 1, 2, 5}, d.store);
    ResetAllRecords(d.store);
    WriteVersionStrings({"V9", "ActionCamera.bin"}, d.store);
    EXPECT_EQ(HeldLines(d.store), (Lines{
                                      "[1,3,2,2,1,3,0,0,0,0,0,0,2,0,]\n",
                                      "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                      "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n",
                                      "[2,V9,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n",
                                  }));
    EXPECT_FALSE(d.drive.Exists(configName));
    // Writes to a store that never loaded are no news to tell.
    EXPECT_EQ(d.store.TakeFailureToTell(), platform::FileFailure::None);
}

TEST(StoreMissingFile, FolderInsteadOfFileIsUnreadable) {
    TempDrive drive;
    std::filesystem::create_directory(drive.Path() / configName);
    ActionConfigFile store;
    EXPECT_EQ(store.ReadFailure().failure, platform::FileFailure::NotAFile);
    EXPECT_TRUE(store.Lines().empty());
}

TEST(StoreMissingFile, FileWithoutReadPermissionIsUnreadable) {
    TempDrive drive;
    drive.Write(configName, Fixture("typical.ActionConfig"));
    // Another user must be able to pass through the folder, or the open would fail there and not
    // at the file's own permissions.
    std::filesystem::permissions(
        drive.Path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    std::filesystem::permissions(drive.Path() / configName, std::filesystem::perms::none);
    // Comes after the permissions are set, which takes the file's owner, and before the store is
    // built, which has to open the file without root's rights.
    const OrdinaryUser user;
    if (!user.Active())
        GTEST_SKIP() << "this run can't act as an ordinary user, and root reads every file";
    ActionConfigFile store;
    EXPECT_EQ(store.ReadFailure().failure, platform::FileFailure::ReadOnly);
    EXPECT_TRUE(store.Lines().empty());
}

// ---------------------------------------------------------------------------------------------
// Bad input: loads without crash or hang.

std::string ManyRecords(std::size_t count) {
    std::string text;
    // The second field counts up from 100, so no key repeats and none meets the small keys the
    // tests look up. With three to five digits a line is 34 to 36 bytes long.
    for (std::size_t i = 0; i < count; ++i)
        text += "[1," + std::to_string(100 + i) + ",1,1,1,1,0,0,0,0,0,0,0,0,]\r\n";
    return text;
}

TEST(StoreBadInput, OverlongLineIsHeldWhole) {
    // Stopping 100 bytes short of 1 MiB leaves room for the key, the bracket, the line ends and
    // the second record, so the file stays under the size limit.
    const std::string longLine = "[1,3," + std::string((1 << 20) - 100, 'x') + "]";
    LoadedDrive d(longLine + "\r\n" + rec11 + "\r\n");
    // Stops the test on a wrong count, since the next check indexes the first line.
    ASSERT_EQ(d.store.Lines().size(), 2u);
    EXPECT_TRUE(SameBytes(d.store.Lines()[0], longLine + "\n"));
    // Its key still matches; its fields from "x" on read as 0.
    RecordValues values{};
    ParseRecord(*d.store.FindRecord(1, 3), values);
    EXPECT_EQ(values, (RecordValues{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    d.store.Save();
    EXPECT_TRUE(SameBytes(d.OnDisk(), longLine + "\r\n" + rec11 + "\r\n"));
}

TEST(StoreBadInput, OverlongNumberReadsAsZero) {
    // Two lines of 400,000 digits make about 800 kB, still under the size limit. The number is far
    // beyond any integer type, and the 5 after it must still land in the fourth field.
    const std::string digits(400'000, '7');
    LoadedDrive d("[1,3," + digits + ",5,]\r\n[" + digits + "\r\n");
    RecordValues values{};
    ParseRecord(*d.store.FindRecord(1, 3), values);
    EXPECT_EQ(values, (RecordValues{1, 3, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The all-digit line has no key: a writer of (1,7) appends a default.
    EXPECT_EQ(d.store.FindRecord(1, 7), nullptr);
    EXPECT_EQ(d.store.RecordToWrite(1, 7), "[1,7,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    EXPECT_EQ(d.store.Lines().size(), 3u);
}

TEST(StoreBadInput, BinaryJunkWithNulBytes) {
    std::string junk;
    // As 7 and 256 share no factor, each round produces all 256 byte values once, and `round`
    // shifts where they fall. That makes 64 * 256 = 16384 bytes.
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte)
            junk += static_cast<char>((byte * 7 + round) & 0xFF);
    // Junk never starts a line with "[" here, except the lines made on purpose.
    std::string clean;
    for (char c : junk)
        clean += (c == '\n' || c == '\r' || c == '[') ? '.' : c;
    // Four lines, of which only the second starts with "[". The valid record in the third is lost
    // because 0x1A and a NUL stand before its bracket. The explicit lengths 7 and 2 keep the NULs
    // in the strings.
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
    // 365 days and 11 hours in seconds, which is noon on 1 January 1971 in Berlin.
    EXPECT_EQ(date, 31575600);
    d.store.Save();
    EXPECT_TRUE(SameBytes(d.OnDisk(), std::string("[1,3\0\xFF,", 7) + clean + "\r\n"));
}

TEST(StoreBadInput, MissingClosingBracketStillReads) {
    // The six fields 4,7,44,13,5,0 are day, month, years since 1970, hour, minute and second, so
    // 44 gives 2014.
    LoadedDrive d("[1,3,2,1,1,3,4,7,44,13,5,0,2,1,\r\n");
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(d.store, settings, date, time);
    EXPECT_EQ(date, 1404471900); // 4 July 2014 13:05:00 in Berlin
    EXPECT_EQ(settings.languageNumber, 1);
    EXPECT_EQ(d.store.Lines().size(), 1u);
}

TEST(StoreBadInput, NearlyAMebibyteLoadsFindsAndSaves) {
    // Taken before the input is built, so the limit at the end covers building, loading, finding
    // and saving together. A steady clock is not moved by changes of the system time.
    const auto started = std::chrono::steady_clock::now();
    const std::string bulk = ManyRecords(25000); // about 0.9 MiB
    // Keeps the input close to the limit: 25000 records come to 889200 bytes, and the bound is
    // 870400.
    ASSERT_GT(bulk.size(), 850u << 10);
    // The wanted record comes last, so the lookup has to get past all the others.
    LoadedDrive d(bulk + rec13 + "\r\n");
    ASSERT_EQ(d.store.Lines().size(), 25001u);
    EXPECT_EQ(*d.store.FindRecord(1, 3), rec13 + "\n");
    // Appends (1,4) with zeros, not the ones of a default record, and saves it.
    WriteFormatRecord(d.store);
    EXPECT_TRUE(SameBytes(d.OnDisk(), bulk + rec13 + "\r\n[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\r\n"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST(StoreBadInput, NearlyAMebibyteOfOneLine) {
    // The line holds only blanks, so it has no key to match and (1,1) is appended as a default.
    // Even with that record the saved file stays below 1 MiB.
    const std::string line = "[" + std::string((1 << 20) - 100, ' ') + "]";
    LoadedDrive d(line);
    ASSERT_EQ(d.store.Lines().size(), 1u);
    EXPECT_EQ(d.store.RecordToWrite(1, 1), "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    d.store.Save();
    EXPECT_TRUE(SameBytes(d.OnDisk(), line + "\r\n[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n"));
}

// A real file is about 160 bytes: one of megabytes is refused unread, and never written, though
// its records look valid.
TEST(StoreBadInput, FileOverAMebibyteIsRefusedAndNeverWritten) {
    const std::string bulk = ManyRecords(30000) + rec13 + "\r\n";
    // 30000 records alone come to 1069200 bytes, just over the 1048576 of 1 MiB.
    ASSERT_GT(bulk.size(), 1u << 20);
    LoadedDrive d(bulk);

    EXPECT_FALSE(d.store.Loaded());
    EXPECT_EQ(d.store.ReadFailure().failure, platform::FileFailure::TooLarge);
    // The file does end in a (1,3) record, so getting the default shows that nothing of it was
    // taken over.
    EXPECT_EQ(d.store.RecordToWrite(1, 3), "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\n");
    WriteFormatRecord(d.store);
    EXPECT_TRUE(SameBytes(d.OnDisk(), bulk));
}

} // namespace
