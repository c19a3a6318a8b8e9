// SPDX-License-Identifier: GPL-3.0-or-later
// What a replacement costs the card: a file that already holds its bytes is not written or
// flushed, and files replaced together share one flush per folder, each still whole old or
// whole new at every instant.

#include "platform/SafeFile.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileFailure;
using Written = std::map<std::string, int>;

// Runs ReplaceFile and ReplaceFiles on real files in a temporary folder while the replaceable file
// calls beneath them are counted, made to fail or cut short. The table compares one file's old and
// new bytes and expects either no write at all or one write with one file flush and one folder
// flush. The batch tests share a fixed mix of files and look up results by position. The last test
// forks a child that ends itself before its first file call, then its second and so on, and the
// parent inspects the files after each run.
struct SameBytesCase {
    const char* name;
    std::optional<std::string> held; // nothing: the file is missing
    std::string bytes;
    bool writes;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// dumping the bytes of the struct.
void PrintTo(const SameBytesCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplaceWithBytes : public testing::TestWithParam<SameBytesCase> {};

TEST_P(ReplaceWithBytes, WritesAndFlushesOnlyWhenTheBytesDiffer) {
    const SameBytesCase& c = GetParam();
    TempDrive drive;
    if (c.held)
        drive.Write("f", *c.held);
    // Zeroed first, as stat fills in nothing when the file is missing. The inode is compared only
    // for rows that don't write, and in those rows the file exists.
    struct stat before {};
    ::stat("f", &before);
    FileCallCounts counts;

    ASSERT_TRUE(platform::ReplaceFile("f", c.bytes));

    EXPECT_EQ(drive.Read("f"), c.bytes);
    // The count is kept under the final name "f". It is 1 even for the rows whose new content is
    // empty, so it doesn't depend on how many bytes were written.
    EXPECT_EQ(counts.Written(), (c.writes ? Written{{"f", 1}} : Written{}));
    EXPECT_EQ(counts.FileFlushes(), c.writes ? 1 : 0);
    EXPECT_EQ(counts.FolderFlushes(), c.writes ? 1 : 0);
    if (!c.writes) {
        struct stat after {};
        ::stat("f", &after);
        // Renaming a new file over the old one would change the inode number even with equal
        // bytes, so this catches a rewrite that the content check can't see.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    }
}

// The size alone can't decide: "abcd" and "abce" are both four bytes long and still need a write.
// A missing file isn't the same as an empty one either, so writing "" to it must create it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceWithBytes,
    testing::Values(SameBytesCase{"sameBytes", "[Setting]\r\nLanguage=English\r\n",
                                  "[Setting]\r\nLanguage=English\r\n", false},
                    SameBytesCase{"sameEmpty", "", "", false},
                    SameBytesCase{"longer", "abc", "abcd", true},
                    SameBytesCase{"shorter", "abcd", "abc", true},
                    SameBytesCase{"sameSizeOtherBytes", "abcd", "abce", true},
                    SameBytesCase{"emptyHeld", "", "x", true},
                    SameBytesCase{"emptyWritten", "x", "", true},
                    SameBytesCase{"missing", std::nullopt, "", true}),
    [](const testing::TestParamInfo<SameBytesCase>& info) { return std::string(info.param.name); });

// A file that can't be read to compare is written as if it differed.
TEST(ReplaceWithBytes, UnreadableFileIsWritten) {
    TempDrive drive;
    drive.Write("f", "same");
    FileCallCounts counts;
    FileFaults faults;
    // The injected error hits the read that the comparison needs. The held bytes are in fact
    // equal, so the write expected below can only come from the failed comparison.
    faults.FailRead(1, EIO);
    ASSERT_TRUE(platform::ReplaceFile("f", "same"));
    EXPECT_EQ(counts.Written(), (Written{{"f", 1}}));
    // The real file calls are put back before the result is read from the drive.
    platform::RestoreFileCalls();
    EXPECT_EQ(drive.Read("f"), "same");
}

// Two folders, files changed, unchanged and refused in one batch.
struct Batch {
    // Both members are initialised before this body runs, so drive can be used here although it is
    // declared last.
    Batch() {
        drive.Write("a/changed", "old");
        drive.Write("a/same", "same");
        drive.Write("b/changed", "old");
        fs::create_directory(drive.Path() / "a/folder");
    }
    // The tests use these positions: 0, 1 and 4 are written, 2 is unchanged, 3 is refused because
    // it is a folder, and 5 is missing and may not be created. An entry inserted in the middle
    // shifts the indexes used below.
    std::vector<platform::FileToWrite> files{
        {"a/changed", "new a"}, {"a/created", "created"},
        {"a/same", "same"},     {"a/folder", "refused"},
        {"b/changed", "new b"}, {"b/absent", "not created", platform::IfMissing::Fail},
    };
    TempDrive drive;
};

TEST(ReplaceFiles, WritesEachChangedFileAndFlushesEachFolderOnce) {
    Batch batch;
    FileCallCounts counts;

    const auto results = platform::ReplaceFiles(batch.files);

    // Each input has one result in the same order, including those that were skipped or refused.
    ASSERT_EQ(results.size(), 6u);
    for (const std::size_t i : {0, 1, 2, 4})
        EXPECT_TRUE(results[i]) << batch.files[i].path;
    EXPECT_EQ(results[3].failure, FileFailure::NotAFile);
    EXPECT_EQ(results[5].failure, FileFailure::Disconnected);
    // Counts go by bare file name, so the 2 stands for a/changed and b/changed together. The
    // unchanged a/same doesn't appear.
    EXPECT_EQ(counts.Written(), (Written{{"changed", 2}, {"created", 1}}));
    EXPECT_EQ(counts.FileFlushes(), 3);
    // Folder a receives two new files and b one, yet each folder is flushed only once.
    EXPECT_EQ(counts.FolderFlushes(), 2);
    EXPECT_EQ(batch.drive.Read("a/changed"), "new a");
    EXPECT_EQ(batch.drive.Read("a/created"), "created");
    EXPECT_EQ(batch.drive.Read("a/same"), "same");
    EXPECT_EQ(batch.drive.Read("b/changed"), "new b");
    EXPECT_FALSE(batch.drive.Exists("b/absent"));
    EXPECT_TRUE(fs::is_empty(batch.drive.Path() / "a/folder"));
}

TEST(ReplaceFiles, AFileTheCardRefusesLeavesTheOthersWritten) {
    Batch batch;
    FileFaults faults;
    // The current rename is copied before it is replaced, so the new function can pass the other
    // files on to it.
    auto real = faults.Calls().rename;
    faults.Calls().rename = [real](const char* from, const char* to, unsigned int flags) {
        if (std::string_view(to) == "b/changed") {
            // The caller reads the reason from errno, so it has to be set before -1 is returned.
            errno = ENOSPC;
            return -1;
        }
        return real(from, to, flags);
    };

    const auto results = platform::ReplaceFiles(batch.files);

    EXPECT_EQ(results[4].failure, FileFailure::NoSpace);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(batch.drive.Read("b/changed"), "old");
    EXPECT_EQ(batch.drive.Read("a/changed"), "new a");
    // Temporaries start with a dot, so no such name may remain in either folder, not even for the
    // file whose rename failed.
    for (const char* folder : {"a", "b"})
        for (const auto& entry : fs::directory_iterator(batch.drive.Path() / folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with("."))
                << "left behind: " << entry.path();
}

// Killed before any of its file calls, a batch leaves each file with its old or its new bytes.
TEST(ReplaceFiles, EveryKillPointLeavesEachFileOldOrNew) {
    TempDrive drive;
    const std::vector<std::string> names = {"a/one", "a/two", "b/three"};
    int killPoints = 0;
    // The loop has no fixed end; it stops at the first run that completes before call number
    // killAt is reached.
    for (int killAt = 1;; ++killAt) {
        // The old texts are restored for each run. A file left with its new text would be skipped
        // as unchanged, and the run would then make fewer calls to be killed at.
        for (const std::string& name : names)
            drive.Write(name, "old " + name);
        // The child replaces file calls only in its own memory, so the parent keeps the real ones
        // for setting up and checking.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The parent never touches this counter, so it starts at zero in every forked child.
            static std::atomic<int> calls{0};
            const auto countOrDie = [killAt] {
                // The process ends before the counted call is made: with killAt 1 even the first
                // open doesn't happen. _exit runs no destructors, so the child leaves the shared
                // temporary folder in place.
                if (++calls == killAt)
                    ::_exit(2);
            };
            auto& layer = platform::CurrentFileCalls();
            layer.open = [countOrDie, real = layer.open](const char* p, int f, mode_t m) {
                countOrDie();
                return real(p, f, m);
            };
            layer.write = [countOrDie, real = layer.write](int fd, const void* b, size_t n) {
                countOrDie();
                // At most three bytes go out per call, which puts kill points inside a file's
                // text. "new text of a/one" has 17 bytes and so takes six writes.
                return real(fd, b, std::min<size_t>(n, 3));
            };
            layer.fsync = [countOrDie, real = layer.fsync](int fd) {
                countOrDie();
                return real(fd);
            };
            layer.rename = [countOrDie, real = layer.rename](const char* a, const char* b,
                                                             unsigned int flags) {
                countOrDie();
                return real(a, b, flags);
            };
            std::vector<std::string> texts;
            std::vector<platform::FileToWrite> files;
            // With the space reserved, emplace_back never moves the earlier strings, so references
            // to them stay valid while files is being filled.
            texts.reserve(names.size());
            for (const std::string& name : names)
                files.push_back({name, texts.emplace_back("new text of " + name)});
            const auto results = platform::ReplaceFiles(files);
            const bool saved = std::all_of(results.begin(), results.end(),
                                           [](const auto& result) { return bool(result); });
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit code means something only after a normal exit: 2 for a planned kill, 0 when all
        // files were saved, 1 when a save failed. A crash fails the test here.
        ASSERT_TRUE(WIFEXITED(status));
        for (const std::string& name : names) {
            const std::string held = drive.Read(name);
            EXPECT_TRUE(held == "old " + name || held == "new text of " + name)
                << name << " killed before call " << killAt << ": " << held;
        }
        // The child got through without reaching killAt, so every file must now hold its new text
        // and all kill points have been tried.
        if (WEXITSTATUS(status) != 2) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            for (const std::string& name : names)
                EXPECT_EQ(drive.Read(name), "new text of " + name);
            break;
        }
        ++killPoints;
    }
    // Three compares, three temporaries written and flushed, three renames, two folder flushes.
    EXPECT_GE(killPoints, 20);
}

} // namespace
