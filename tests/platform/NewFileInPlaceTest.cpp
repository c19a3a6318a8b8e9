// SPDX-License-Identifier: GPL-3.0-or-later
// A file that had no old one takes its name only while nobody else has: another program's file
// that appears while the new one is written is kept, on file systems that can refuse to replace
// and on those that can't. A file whose folder the caller made just now is not looked for.

#include "platform/FileCalls.h"
#include "platform/SafeFile.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileFailure;

struct ArrivalCase {
    const char* name;
    bool knownMissing;     // the caller says it found no file (else the batch looks)
    bool refusesNoReplace; // the file system knows no RENAME_NOREPLACE (EINVAL)
    bool otherArrives;     // another program makes the file just before the rename
};

void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

class NewFileInPlace : public testing::TestWithParam<ArrivalCase> {};

TEST_P(NewFileInPlace, KeepsAFileAnotherProgramMadeMeanwhile) {
    const ArrivalCase& c = GetParam();
    TempDrive drive;
    fs::create_directory("Language");
    auto& calls = platform::CurrentFileCalls();
    std::vector<unsigned int> flagsSeen;
    calls.rename = [&c, &flagsSeen](const char* from, const char* to, unsigned int flags) {
        flagsSeen.push_back(flags);
        if (c.otherArrives && flagsSeen.size() == 1)
            std::ofstream(to, std::ios::binary) << "another program's";
        if (c.refusesNoReplace && (flags & RENAME_NOREPLACE) != 0) {
            errno = EINVAL;
            return -1;
        }
        return flags == 0 ? std::rename(from, to)
                          : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    };
    platform::FileToWrite file{"Language/new.ini", "ours"};
    file.knownMissing = c.knownMissing;

    const auto results = platform::ReplaceFiles(std::span(&file, 1));
    platform::RestoreFileCalls();

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(drive.Read("Language/new.ini"), c.otherArrives ? "another program's" : "ours");
    EXPECT_EQ(results[0].failure,
              c.otherArrives ? FileFailure::ChangedElsewhere : FileFailure::None);
    ASSERT_FALSE(flagsSeen.empty());
    EXPECT_EQ(flagsSeen.front(), static_cast<unsigned int>(RENAME_NOREPLACE));
    // Only a file system without the flag gets the plain rename, after its own look.
    const std::size_t renames = c.refusesNoReplace && !c.otherArrives ? 2u : 1u;
    EXPECT_EQ(flagsSeen.size(), renames);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("Language"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"new.ini"}) << "no temporary is left behind";
}

INSTANTIATE_TEST_SUITE_P(Arrivals, NewFileInPlace,
                         testing::Values(ArrivalCase{"LookedUpNobodyComes", false, false, false},
                                         ArrivalCase{"LookedUpAnotherComes", false, false, true},
                                         ArrivalCase{"KnownMissingAnotherComes", true, false, true},
                                         ArrivalCase{"NoFlagNobodyComes", true, true, false},
                                         ArrivalCase{"NoFlagAnotherComes", true, true, true}),
                         [](const testing::TestParamInfo<ArrivalCase>& info) {
                             return std::string(info.param.name);
                         });

// An old file is replaced as ever: the flag is for files that had none.
TEST(NewFileInPlace, AnOldFileIsReplacedWithoutTheFlag) {
    TempDrive drive;
    drive.Write("f", "old");
    FileCallCounts counts;

    ASSERT_TRUE(platform::ReplaceFile("f", "new"));

    EXPECT_EQ(drive.Read("f"), "new");
    EXPECT_EQ(counts.Written(), (std::map<std::string, int>{{"f", 1}}));
    EXPECT_EQ(counts.WrittenAsNew(), (std::map<std::string, int>{}));
}

// Files of a folder the caller has just made: written, flushed and put in place as new, with no
// look for an old file.
TEST(NewFileInPlace, FilesOfAFolderMadeNowAreWrittenAsNew) {
    TempDrive drive;
    fs::create_directory("Language");
    // A file of the name that the batch must not look for: a folder made now holds none, and
    // one there anyway (another program's) is kept by the rename.
    drive.Write("Language/b.ini", "another program's");
    std::vector<platform::FileToWrite> files;
    for (const char* name : {"Language/a.ini", "Language/b.ini"}) {
        files.push_back({name, "ours"});
        files.back().folderMadeNow = true;
    }
    FileCallCounts counts;

    const auto results = platform::ReplaceFiles(files);

    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(results[1].failure, FileFailure::ChangedElsewhere);
    EXPECT_EQ(drive.Read("Language/a.ini"), "ours");
    EXPECT_EQ(drive.Read("Language/b.ini"), "another program's");
    EXPECT_EQ(counts.WrittenAsNew(), (std::map<std::string, int>{{"a.ini", 1}, {"b.ini", 1}}));
    EXPECT_EQ(counts.Reads(), 0) << "nothing is read to find an old file";
    EXPECT_EQ(counts.FolderFlushes(), 1);
}

} // namespace
