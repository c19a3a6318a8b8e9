// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSystem.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks platform::FindFiles against a folder of names picked to trip a pattern matcher. Each
// PatternCase gives a pattern and the names it must find, and the parameterized test compares them
// with the result after Sorted has put it in byte order, where capitals come before small letters.
// Two plain tests add a missing folder and a relative one.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

struct PatternCase {
    const char* name;
    const char* pattern;
    std::vector<std::string> expected; // sorted; the file system's order is not fixed
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.name;
}

class FindFiles : public testing::TestWithParam<PatternCase> {};

TEST_P(FindFiles, ListsMatchingFilesOnly) {
    TempDrive drive;
    // The traps are "ini" without a dot, "backup.ini.old" with the ending in the middle, and a
    // file one folder down; "*.ini" must leave out all three, while "*" still leaves out the
    // nested one.
    for (const char* file : {"Multi_English.ini", "UPPER.INI", "Mixed.Ini", "notes.txt", "ini",
                             "backup.ini.old", "Sub/inner.ini"})
        drive.Write(std::string("Language/") + file, "x");
    // A folder whose name fits "*.ini" must not be listed as a file.
    std::filesystem::create_directory(drive.Path() / "Language" / "Folder.ini");

    EXPECT_EQ(Sorted(platform::FindFiles(drive.Path() / "Language", GetParam().pattern)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindFiles,
    testing::Values(
        PatternCase{"extension", "*.ini", {"Mixed.Ini", "Multi_English.ini", "UPPER.INI"}},
        PatternCase{
            "extensionInCapitals", "*.INI", {"Mixed.Ini", "Multi_English.ini", "UPPER.INI"}},
        PatternCase{"prefix", "multi_*.ini", {"Multi_English.ini"}},
        PatternCase{
            "everything",
            "*",
            {"Mixed.Ini", "Multi_English.ini", "UPPER.INI", "backup.ini.old", "ini", "notes.txt"}},
        PatternCase{"exactName", "NOTES.TXT", {"notes.txt"}},
        PatternCase{"nothingMatches", "*.bmp", {}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(FindFilesFolder, MissingFolderGivesNothing) {
    TempDrive drive;
    // "Language" was never created here; the answer is an empty list, not an exception.
    EXPECT_TRUE(platform::FindFiles(drive.Path() / "Language", "*.ini").empty());
}

TEST(FindFilesFolder, RelativeFolderResolvesAgainstTheDrive) {
    TempDrive drive;
    drive.Write("Language/Multi_French.ini", "x");
    // The path holds no trace of the drive, so this works only while the drive is the current
    // folder.
    EXPECT_EQ(platform::FindFiles("./Language", "*.ini"),
              std::vector<std::string>{"Multi_French.ini"});
}

} // namespace
