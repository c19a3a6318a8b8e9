// SPDX-License-Identifier: GPL-3.0-or-later
// Lock files that another user of the machine put there first can neither hang the program nor
// let a second copy past the lock. Each case runs in a process with a /tmp of its own (a private
// mount), so the machine's /tmp is never touched and parallel runs never meet; the other user is
// "nobody".

#include "platform/InstanceLock.h"
#include "platform/RuntimeFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/PrivateTmp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;
using platform::InstanceLockResult;
namespace fs = std::filesystem;

const fs::path cameraFolder = "/tmp/camera";

void RunCase(const std::function<bool()>& body) {
    const auto status = RunWithin(10s, [&] {
        return InPrivateTmp([&] { return fs::create_directory(cameraFolder) && body(); });
    });
    ASSERT_TRUE(status) << "the lock hung";
    if (*status == cannotRunHere)
        GTEST_SKIP() << "needs root for a private /tmp and another user";
    EXPECT_EQ(*status, 0);
}

fs::path LockFile() {
    return platform::CameraLockFile(cameraFolder);
}

struct PlantCase {
    const char* name;
    std::function<bool(const fs::path& lock)> plant; // run as the other user
};

void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << c.name;
}

class PlantedCameraLock : public testing::TestWithParam<PlantCase> {};

// Whatever the other user put there is refused at once and said to be unusable.
TEST_P(PlantedCameraLock, IsRefusedAtOnceAsUnusable) {
    RunCase([] {
        const fs::path lock = LockFile();
        return AsOtherUser([&] { return GetParam().plant(lock); }) &&
               platform::AcquireCameraLock(cameraFolder) == InstanceLockResult::Unusable;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedCameraLock,
    testing::Values(
        PlantCase{"fifo", [](const fs::path& lock) { return ::mkfifo(lock.c_str(), 0666) == 0; }},
        PlantCase{"linkToAFileOfTheVictim",
                  [](const fs::path& lock) {
                      return ::symlink("/tmp/camera/ActionConfig", lock.c_str()) == 0;
                  }},
        PlantCase{"folder", [](const fs::path& lock) { return ::mkdir(lock.c_str(), 0777) == 0; }}),
    [](const testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// A lock file that a user made under umask 077 must still let the other user's copy see it.
TEST(CameraLockAcrossUsers, LockMadeUnderAStrictUmaskStopsTheOtherUsersCopy) {
    RunCase([] {
        ::umask(077);
        if (platform::AcquireCameraLock(cameraFolder) != InstanceLockResult::Acquired)
            return false;
        struct stat info {};
        return ::stat(LockFile().c_str(), &info) == 0 && (info.st_mode & 0777) == 0644 &&
               AsOtherUser([] {
                   return platform::AcquireCameraLock(cameraFolder) ==
                          InstanceLockResult::AlreadyHeld;
               });
    });
}

// A file the other user can't open is no bypass: that copy is told, not let through.
TEST(CameraLockAcrossUsers, UnreadableLockFileIsUnusableForTheOtherUser) {
    RunCase([] {
        const int fd = ::open(LockFile().c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        return AsOtherUser([] {
            return platform::AcquireCameraLock(cameraFolder) == InstanceLockResult::Unusable;
        });
    });
}

// A plain leftover file of the other user is a lock like any other.
TEST(CameraLockAcrossUsers, PlainFileOfTheOtherUserServesAsTheLock) {
    RunCase([] {
        const fs::path lock = LockFile();
        return AsOtherUser([&] {
                   const int fd = ::open(lock.c_str(), O_CREAT | O_WRONLY, 0644);
                   return fd >= 0 && ::close(fd) == 0;
               }) &&
               platform::AcquireCameraLock(cameraFolder) == InstanceLockResult::Acquired;
    });
}

// Locks go with a normal end, so none pile up in /tmp; one that could not go is taken again.
TEST(CameraLockFiles, AreRemovedWhenTheHolderEndsAndTakenAgainAfterAKill) {
    RunCase([] {
        const auto holder = [](bool normalEnd) {
            const pid_t child = ::fork();
            if (child == 0) {
                if (platform::AcquireCameraLock(cameraFolder) != InstanceLockResult::Acquired)
                    ::_exit(1);
                if (normalEnd)
                    std::exit(0);
                ::_exit(0);
            }
            int status = 0;
            return ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0;
        };
        std::error_code error;
        return holder(true) && !fs::exists(LockFile(), error) && holder(false) &&
               fs::exists(LockFile(), error) &&
               platform::AcquireCameraLock(cameraFolder) == InstanceLockResult::Acquired;
    });
}

// The per-user lock lives where only this user can write.
TEST(RuntimeFolder, IsTheSessionFolderOnlyWhenItIsPrivate) {
    RunCase([] {
        const fs::path session = "/tmp/session";
        const fs::path fallback = "/tmp/action-companion-0";
        ::mkdir(session.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
        if (platform::RuntimeFolder() != session)
            return false;
        ::chmod(session.c_str(), 0777);
        struct stat info {};
        return platform::RuntimeFolder() == fallback && ::stat(fallback.c_str(), &info) == 0 &&
               (info.st_mode & 0777) == 0700;
    });
}

TEST(RuntimeFolder, FallbackTakenByTheOtherUserIsRefused) {
    RunCase([] {
        const fs::path fallback = "/tmp/action-companion-0";
        return AsOtherUser([&] { return ::mkdir(fallback.c_str(), 0777) == 0; }) &&
               !platform::RuntimeFolder() &&
               platform::AcquireInstanceLock("Instance") == InstanceLockResult::Unavailable;
    });
}

} // namespace
