// SPDX-License-Identifier: GPL-3.0-or-later
// A look at a folder, made in a child process, tells what is there: the folder, the camera's
// file in it, its owner and the free space of its volume.

#include "platform/VolumeLook.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LookCase {
    const char* name;
    const char* folder; // relative to the drive
    bool exists;
    bool isFolder;
    bool holdsCamera;
};

class FolderLook : public testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        drive.Write("camera/ActionConfig", "[General]\n");
        drive.Write("empty/.keep", "");
        fs::create_directories(drive.Path() / "folder-named/ActionConfig");
        drive.Write("a-file", "x");
    }
    TempDrive drive;
};

TEST_P(FolderLook, TellsWhatIsThere) {
    const LookCase& c = GetParam();
    const fs::path folder = drive.Path() / c.folder;
    const auto looks = platform::LookAtFolders({folder});
    ASSERT_EQ(looks.size(), 1u);
    ASSERT_TRUE(looks.front()) << "the look answered";
    EXPECT_EQ(looks.front()->exists, c.exists);
    EXPECT_EQ(looks.front()->isFolder, c.isFolder);
    EXPECT_EQ(looks.front()->holdsCamera, c.holdsCamera);
    if (c.exists) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(looks.front()->owner, info.st_uid);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderLook,
                         testing::Values(LookCase{"Camera", "camera", true, true, true},
                                         LookCase{"NoCameraFile", "empty", true, true, false},
                                         LookCase{"CameraFileIsAFolder", "folder-named", true, true,
                                                  false},
                                         LookCase{"AFileNotAFolder", "a-file", true, false, false},
                                         LookCase{"Missing", "missing", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VolumeLook, GivesTheFreeSpaceOfTheFoldersVolume) {
    TempDrive drive;
    const auto looks = platform::LookAtFolders({drive.Path()});
    struct statvfs volume {};
    ASSERT_EQ(::statvfs(drive.Path().c_str(), &volume), 0);
    const auto free = static_cast<double>(volume.f_bavail) * static_cast<double>(volume.f_frsize);
    ASSERT_TRUE(looks.front());
    // Other programs write to the same volume meanwhile: near, not equal.
    EXPECT_GT(looks.front()->bytesFree, 0);
    EXPECT_NEAR(static_cast<double>(looks.front()->bytesFree), free, free / 10 + (64 << 20));
}

// Several folders are looked at together, each answer in its folder's place; a path longer
// than the system takes is not there.
TEST(VolumeLook, AnswersEachFolderInItsPlace) {
    TempDrive drive;
    drive.Write("camera/ActionConfig", "[General]\n");
    const fs::path tooLong = drive.Path() / std::string(PATH_MAX, 'a');
    const auto looks = platform::LookAtFolders(
        {drive.Path() / "missing", tooLong, drive.Path() / "camera", drive.Path()});
    ASSERT_EQ(looks.size(), 4u);
    for (const auto& look : looks)
        ASSERT_TRUE(look);
    EXPECT_FALSE(looks[0]->exists);
    EXPECT_FALSE(looks[1]->exists);
    EXPECT_TRUE(looks[2]->holdsCamera);
    EXPECT_TRUE(looks[3]->isFolder);
    EXPECT_FALSE(looks[3]->holdsCamera);
}

// Many looks one after the other leave no child behind and keep answering.
TEST(VolumeLook, ManyLooksLeaveNoChildBehind) {
    TempDrive drive;
    drive.Write("camera/ActionConfig", "[General]\n");
    for (int i = 0; i < 200; ++i) {
        const auto looks = platform::LookAtFolders({drive.Path() / "camera"});
        ASSERT_TRUE(looks.front() && looks.front()->holdsCamera) << i;
    }
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
