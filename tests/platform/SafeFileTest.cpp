// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing and reading files of the camera drive: only regular files inside the drive, whole
// old or whole new content at every instant, and failures named by what the user can do.

#include "platform/SafeFile.h"
#include "tests/support/FileFaults.h"
#include "tests/support/KillDuringSave.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileFailure;

// Puts ReplaceFile, ReadWholeFile and CanOpenForReading to work on real files, folders and links
// in a temporary folder, and then looks at both the result and what is left on disk. This helper
// lists a folder, dot files included, in sorted order because directory iteration has none, so
// comparing with an exact list exposes any forgotten temporary. The first group covers which paths
// are accepted, the next covers creation, permissions and removal of old temporaries, and the
// later ones inject failing calls and check reading. Injected faults are set only after the
// starting files have been written.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------------------------
// What may be written, and what a path stands for.

// Drive "d" holds a regular file, a folder and links; "outside" is a file next to the drive.
struct DriveWithLinks {
    // Link targets are relative to the folder d that holds the links, so "sub/deep" means
    // d/sub/deep and "../outside/secret" leaves the drive. Creating a link doesn't check its
    // target, which is why "nothing" can be left dangling.
    DriveWithLinks() {
        drive.Write("outside/secret", "outside");
        drive.Write("d/file", "old");
        drive.Write("d/sub/deep", "deep");
        fs::create_directory(drive.Path() / "d/folder");
        fs::create_symlink("file", drive.Path() / "d/linkInside");
        fs::create_symlink("sub/deep", drive.Path() / "d/linkDeeper");
        fs::create_symlink("../outside/secret", drive.Path() / "d/linkOut");
        fs::create_symlink("nothing", drive.Path() / "d/dangling");
        fs::create_symlink("folder", drive.Path() / "d/linkToFolder");
    }
    TempDrive drive;
};

struct PathCase {
    const char* name;
    const char* path;
    bool readable;     // CanOpenForReading
    const char* write; // the file that ReplaceFile changes, or nullptr when refused
};

class DrivePaths : public testing::TestWithParam<PathCase> {};

TEST_P(DrivePaths, OnlyRegularFilesInsideTheFolderAreReadOrWritten) {
    DriveWithLinks d;
    const PathCase& c = GetParam();
    // Reading is checked first, while the path still has its original content.
    EXPECT_EQ(platform::CanOpenForReading(c.path), c.readable);

    const auto result = platform::ReplaceFile(c.path, "new");
    if (c.write) {
        EXPECT_TRUE(result);
        // The content is read from the file the row names, not from the path that was passed in:
        // for d/linkInside the new text must arrive in d/file.
        EXPECT_EQ(d.drive.Read(c.write), "new");
        // symlink_status doesn't follow links, so this asks whether the given name itself still
        // exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.path)));
    } else {
        // A dangling link is refused as well; it isn't treated as a missing file to be created at
        // the link's target.
        EXPECT_EQ(result.failure, FileFailure::NotAFile);
    }
    EXPECT_EQ(d.drive.Read("outside/secret"), "outside");
    // Two rows, the regular file and the link beside it, do change d/file. In all others it must
    // keep its old text.
    if (!c.write || std::string_view(c.write) != "d/file") {
        EXPECT_EQ(d.drive.Read("d/file"), "old");
    }
    EXPECT_TRUE(fs::is_empty(d.drive.Path() / "d/folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrivePaths,
    testing::Values(PathCase{"regularFile", "d/file", true, "d/file"},
                    PathCase{"folder", "d/folder", false, nullptr},
                    PathCase{"linkToFileBeside", "d/linkInside", true, "d/file"},
                    PathCase{"linkIntoSubfolder", "d/linkDeeper", true, "d/sub/deep"},
                    PathCase{"linkLeavingTheFolder", "d/linkOut", false, nullptr},
                    PathCase{"danglingLink", "d/dangling", false, nullptr},
                    PathCase{"linkToFolder", "d/linkToFolder", false, nullptr},
                    PathCase{"device", "/dev/null", false, nullptr}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(ReplaceFile, MissingFileIsCreatedOnlyWhenAsked) {
    TempDrive drive;
    const auto refused = platform::ReplaceFile("absent", "x", platform::IfMissing::Fail);
    // A file that is missing and may not be created is reported the same way as a drive that has
    // gone.
    EXPECT_EQ(refused.failure, FileFailure::Disconnected);
    EXPECT_FALSE(drive.Exists("absent"));
    EXPECT_TRUE(platform::ReplaceFile("absent", "x", platform::IfMissing::Create));
    EXPECT_EQ(drive.Read("absent"), "x");
    EXPECT_EQ(Entries(drive.Path()), std::vector<std::string>{"absent"});
}

TEST(ReplaceFile, KeepsPermissionsAndLeavesNoTemporaryFile) {
    TempDrive drive;
    // The old content is longer than the new one, so writing over it without cutting the file
    // would leave a tail behind.
    drive.Write("f", "a much longer old content");
    // This is mode 0604, which a new file wouldn't get under a usual umask, so it survives only if
    // the save carries it over.
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(drive.Path() / "f", perms);
    ASSERT_TRUE(platform::ReplaceFile("f", "short"));
    EXPECT_EQ(drive.Read("f"), "short");
    EXPECT_EQ(fs::status(drive.Path() / "f").permissions(), perms);
    EXPECT_EQ(Entries(drive.Path()), std::vector<std::string>{"f"});
}

// The id of a process that has ended, as a save killed half-way leaves in its temporary's name.
pid_t EndedProcessId() {
    // The child ends at once and waitpid collects it, so its id no longer belongs to any process,
    // not even to a zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Only temporaries of this file's name whose writer is gone are removed, and only by a save
// that succeeds; look-alikes, folders, links and a live writer's file stay.
TEST(ReplaceFile, RemovesTemporariesOfKilledSavesAndNothingElse) {
    TempDrive drive;
    const std::string ended = std::to_string(EndedProcessId());
    const std::string live = std::to_string(::getpid());
    // A temporary is named after the file, the writer's process id and a number: ".f.new-", the
    // id, "-" and digits.
    const std::vector<std::string> stale = {".f.new-" + ended + "-0", ".f.new-" + ended + "-17"};
    // Each name misses the pattern in one respect: the writer still runs, the number is absent,
    // empty or followed by a letter, the leading dot is missing, the name belongs to g, a suffix
    // follows, or the id is empty. The first is this very process.
    const std::vector<std::string> lookAlikes = {".f.new-" + live + "-3",
                                                 ".f.new-" + ended,
                                                 ".f.new-" + ended + "-1x",
                                                 "f.new-" + ended + "-0",
                                                 ".g.new-" + ended + "-0",
                                                 ".f.new-" + ended + "-0.bak",
                                                 ".f.new--0",
                                                 ".f.new-" + ended + "-",
                                                 "notes.txt"};
    drive.Write("f", "old");
    for (const auto& name : stale)
        drive.Write(name, "half a save");
    for (const auto& name : lookAlikes)
        drive.Write(name, "keep");
    // These two names fit the pattern fully and must stay only because one is a folder and the
    // other a link.
    fs::create_directory(drive.Path() / (".f.new-" + ended + "-5"));
    fs::create_symlink("notes.txt", drive.Path() / (".f.new-" + ended + "-6"));
    std::vector<std::string> after = lookAlikes;
    after.insert(after.end(), {"f", ".f.new-" + ended + "-5", ".f.new-" + ended + "-6"});
    std::sort(after.begin(), after.end());
    // The expected list before a successful save is everything that stays plus the stale files.
    std::vector<std::string> before = after;
    before.insert(before.end(), stale.begin(), stale.end());
    std::sort(before.begin(), before.end());

    {
        FileFaults faults;
        // The rename is the last step that can refuse the new content. When it fails, the save
        // removes its own temporary but leaves the stale ones alone.
        faults.FailRename(ENODEV);
        EXPECT_FALSE(platform::ReplaceFile("f", "new"));
    }
    EXPECT_EQ(Entries(drive.Path()), before);
    ASSERT_TRUE(platform::ReplaceFile("f", "new"));
    EXPECT_EQ(Entries(drive.Path()), after);
    // The link named like a temporary points here, so the cleanup must not have reached through
    // it.
    EXPECT_EQ(drive.Read("notes.txt"), "keep");
}

// ---------------------------------------------------------------------------------------------
// Injected failures: the old file stays whole and the failure says why.

struct FaultCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*inject)(FileFaults&);
    FileFailure expected;
};

class ReplaceFileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ReplaceFileFault, OldContentStaysWholeAndNothingIsLeftBehind) {
    TempDrive drive;
    drive.Write("f", "old content");
    FileFaults faults;
    GetParam().inject(faults);
    // With 5000 bytes, the limit of 1000 in cardFullMidWay falls in the middle of the content,
    // after part of it has been written.
    const auto result = platform::ReplaceFile("f", std::string(5000, 'n'));
    EXPECT_EQ(result.failure, GetParam().expected);
    // The real calls are restored before the file and the folder are inspected.
    platform::RestoreFileCalls();
    EXPECT_EQ(drive.Read("f"), "old content");
    EXPECT_EQ(Entries(drive.Path()), std::vector<std::string>{"f"});
}

// Several error codes share one answer: EROFS and EACCES give ReadOnly, EIO and ENODEV give
// Disconnected, and ENOSPC gives NoSpace. The open faults name ".f.new", so they strike the
// temporary and not f itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFileFault,
    testing::Values(FaultCase{"writeProtected", [](FileFaults& f) { f.FailOpen(".f.new", EROFS); },
                              FileFailure::ReadOnly},
                    FaultCase{"noPermission", [](FileFaults& f) { f.FailOpen(".f.new", EACCES); },
                              FileFailure::ReadOnly},
                    FaultCase{"cardFullMidWay",
                              [](FileFaults& f) { f.FailWritesAfter(1000, ENOSPC); },
                              FileFailure::NoSpace},
                    FaultCase{"driveGoneAtWrite", [](FileFaults& f) { f.FailWritesAfter(0, EIO); },
                              FileFailure::Disconnected},
                    FaultCase{"flushFails",
                              [](FileFaults& f) {
                                  // The flush fails for every descriptor, so the save has to stop
                                  // before the rename; otherwise f would hold content that may not
                                  // have reached the card.
                                  f.Calls().fsync = [](int) {
                                      errno = EIO;
                                      return -1;
                                  };
                              },
                              FileFailure::Disconnected},
                    FaultCase{"renameFails", [](FileFaults& f) { f.FailRename(ENODEV); },
                              FileFailure::Disconnected}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A kill at any point of a save leaves the old or the new complete file.
TEST(ReplaceFileKill, EveryKillPointLeavesOldOrNewContent) {
    TempDrive drive;
    // Open, six short writes, flush, close, rename, and the folder's open, flush and close.
    EXPECT_GE(KillEverySaveStep(drive.Path()), 10);
}

// ---------------------------------------------------------------------------------------------
// Reading.

TEST(ReadWholeFile, AReadErrorFailsTheWholeRead) {
    TempDrive drive;
    drive.Write("big", std::string(200000, 'x'));
    FileFaults faults;
    faults.FailRead(2, EIO);
    std::string bytes;
    const auto result = platform::ReadWholeFile("big", bytes);
    EXPECT_EQ(result.failure, FileFailure::Disconnected);
    // Nothing that was read before the error may reach the caller, who could take it for the whole
    // file.
    EXPECT_TRUE(bytes.empty());
}

TEST(ReadWholeFile, ReadsEveryByteAndRefusesWhatIsNoFile) {
    TempDrive drive;
    drive.Write("big", std::string(200000, 'x') + "end");
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile("big", bytes));
    // That is 200000 bytes plus the three of "end", so a read that stops early would show in the
    // size.
    EXPECT_EQ(bytes.size(), 200003u);
    fs::create_directory(drive.Path() / "folder");
    EXPECT_EQ(platform::ReadWholeFile("folder", bytes).failure, FileFailure::NotAFile);
    EXPECT_EQ(platform::ReadWholeFile("missing", bytes).failure, FileFailure::Disconnected);
}

} // namespace
