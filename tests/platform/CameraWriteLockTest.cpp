// SPDX-License-Identifier: GPL-3.0-or-later
// The user's runtime folder, and the short per-camera write lock every writer shares.

#include "platform/CameraWriteLock.h"
#include "platform/InstanceLock.h"
#include "platform/RuntimeFolder.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/Deadline.h"
#include "tests/support/PrivateTmp.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Checks which folder platform::RuntimeFolder picks and that platform::CameraWriteLock lets in one
// holder per camera folder, within a process, between processes and between users. The plain cases
// work on a TempDrive; those with a second user go through RunAcrossUsers, which runs a body in a
// child with a private /tmp and turns its exit status into a pass, skip or failure. Those bodies
// return a bool, because a gtest failure recorded in a child never reaches the parent. ModeOf uses
// lstat, so a link would show its own mode and not its target's.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(RuntimeFolder, IsThePrivateXdgRuntimeDir) {
    const ScopedRuntimeFolder runtime;
    EXPECT_EQ(platform::RuntimeFolder(), runtime.Path());
}

// A runtime folder that others could change, or a link, is passed over for the private one.
class UnsafeRuntimeFolder : public testing::TestWithParam<const char*> {};

TEST_P(UnsafeRuntimeFolder, IsNotUsed) {
    const ScopedRuntimeFolder runtime;
    // The expected name ends in the effective user id: user 1000 gets /tmp/action-companion-1000.
    const fs::path fallback = "/tmp/action-companion-" + std::to_string(::geteuid());
    // Asked before RuntimeFolder runs, since that call may create the folder. One that was there
    // already belongs to the user's own session and must survive the test.
    const bool fallbackExisted = fs::exists(fallback);
    const fs::path unsafe = runtime.Path() / "unsafe";
    if (GetParam() == std::string("group-writable")) {
        // The mode comes from a separate chmod because the umask would cut it down at creation.
        fs::create_directory(unsafe);
        ::chmod(unsafe.c_str(), 0770);
    } else if (GetParam() == std::string("link")) {
        // The link leads to a folder that the test above shows to be accepted, so being a link is
        // the only ground for passing it over.
        fs::create_directory_symlink(runtime.Path(), unsafe);
    } else {
        std::ofstream(unsafe) << "a file";
    }
    ::setenv("XDG_RUNTIME_DIR", unsafe.c_str(), 1);

    const std::optional<fs::path> chosen = platform::RuntimeFolder();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, fallback);
    // The mask 077 picks the group's and others' bits: 0700 leaves 0, while 0750 would leave 050.
    EXPECT_EQ(ModeOf(fallback) & 077, 0u);
    if (!fallbackExisted) {
        std::error_code ignored; // left alone when something else is in it
        fs::remove(fallback, ignored);
    }
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolder, UnsafeRuntimeFolder,
                         testing::Values("group-writable", "link", "file"), [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so "group-writable" becomes "groupwritable".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CameraWriteLock, OneWriterAtATimePerCamera) {
    const TempDrive camera;
    const TempDrive other;
    {
        const platform::CameraWriteLock first(camera.Path());
        ASSERT_TRUE(first.Held()) << first.Error();
        EXPECT_TRUE(first.Error().empty());

        const auto started = std::chrono::steady_clock::now();
        // Both locks are in one process, so the lock has to tell holders apart and not just
        // processes, as classic fcntl record locks do.
        const platform::CameraWriteLock second(camera.Path(), 100ms);
        EXPECT_FALSE(second.Held());
        // Only a lower bound is checked: the wait must be used up, but a busy machine may take
        // longer.
        EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
        EXPECT_NE(second.Error().find("locked"), std::string::npos) << second.Error();

        const platform::CameraWriteLock elsewhere(other.Path(), 0ms);
        EXPECT_TRUE(elsewhere.Held()) << "another camera has a lock of its own";
    }
    const platform::CameraWriteLock afterwards(camera.Path(), 0ms);
    EXPECT_TRUE(afterwards.Held()) << "the lock goes with its holder";
}

TEST(CameraWriteLock, WaitsForAHolderThatLetsGo) {
    const TempDrive camera;
    // The optional lets the helper thread end the hold at a chosen moment by destroying the lock.
    std::optional<platform::CameraWriteLock> holder(std::in_place, camera.Path());
    ASSERT_TRUE(holder->Held());
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        holder.reset();
    });
    const platform::CameraWriteLock waiter(camera.Path(), 5s);
    // Joined before the check because the thread uses `holder` by reference, and destroying a
    // thread that is still joinable ends the program.
    release.join();
    EXPECT_TRUE(waiter.Held()) << waiter.Error();
}

TEST(CameraWriteLock, LivesBesideTheCameraLocksAndGoesWithItsHolder) {
    const TempDrive camera;
    const fs::path file = platform::CameraWriteLockFile(camera.Path());
    {
        // Under this umask a file created with 0666 would come out as 0600, so the 0644 expected
        // below holds only if the lock does not leave its mode to the umask.
        const mode_t oldMask = ::umask(077);
        const platform::CameraWriteLock lock(camera.Path());
        ::umask(oldMask);
        // The old umask is back before this line, since a failing ASSERT returns at once and would
        // leave the strict one to later tests.
        ASSERT_TRUE(lock.Held()) << lock.Error();
        EXPECT_EQ(file.parent_path(), fs::path(platform::cameraLockFolder));
        EXPECT_EQ(ModeOf(file), 0644u) << "every user's writer must be able to open it";
        EXPECT_TRUE(fs::is_empty(camera.Path())) << "nothing of the lock on the card";
    }
    EXPECT_FALSE(fs::exists(file)) << "no lock files pile up in the shared folder";
}

// The same camera is one lock whoever writes it: another user, a session with another runtime
// folder or none at all. Each case runs with a /tmp of its own, as root and as "nobody".
const fs::path sharedCamera = "/tmp/camera";

void RunAcrossUsers(const std::function<bool()>& body) {
    // The outer time limit turns a hang into an empty status instead of a stuck test run.
    const auto status = RunWithin(20s, [&] {
        return InPrivateTmp([&] {
            // The chmod makes the folder open to the other user whatever the umask was.
            return fs::create_directory(sharedCamera) && ::chmod(sharedCamera.c_str(), 0777) == 0 &&
                   body();
        });
    });
    ASSERT_TRUE(status) << "a lock hung";
    // A status of its own separates "can't be tried on this machine" from a lock that failed, so
    // the first is skipped.
    if (*status == cannotRunHere)
        GTEST_SKIP() << "needs root for a private /tmp and another user";
    EXPECT_EQ(*status, 0);
}

// Tries the lock in a child that first takes `runtime` as its runtime folder (none when empty).
bool LockIsFree(const char* runtime, bool otherUserRuns) {
    // The environment is changed inside the probe, which keeps the caller's XDG_RUNTIME_DIR as it
    // was.
    const auto tryLock = [runtime] {
        if (*runtime)
            ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        return platform::CameraWriteLock(sharedCamera, 0ms).Held();
    };
    if (otherUserRuns)
        return AsOtherUser(tryLock);
    const auto status = RunWithin(5s, [&] { return tryLock() ? 0 : 1; });
    // A probe that ran out of time has no status and counts as "not free", just like a refused
    // one.
    return status && *status == 0;
}

TEST(CameraWriteLockAcrossUsers, KeepsOutEveryOtherWriterOfTheCamera) {
    RunAcrossUsers([] {
        fs::create_directory("/tmp/one");
        ::setenv("XDG_RUNTIME_DIR", "/tmp/one", 1);
        // The lock file is made under a strict umask here too, which must not give the other user
        // another outcome.
        const mode_t oldMask = ::umask(077);
        std::optional<platform::CameraWriteLock> held(std::in_place, sharedCamera);
        ::umask(oldMask);
        if (!held->Held())
            return false;
        // Four probes, all to be refused: the other user and this one, each with no runtime folder
        // and with one that differs from the holder's.
        const bool keptOut = !LockIsFree("", true) && !LockIsFree("/tmp/two", true) &&
                             !LockIsFree("", false) && !LockIsFree("/tmp/two", false);
        held.reset();
        // Success after the release proves that the probes failed because of the lock and not
        // because they could not work at all.
        return keptOut && LockIsFree("", true) && LockIsFree("", false);
    });
}

TEST(CameraWriteLockAcrossUsers, AnotherUsersLockFileKeepsThisUserOutWhileHeld) {
    RunAcrossUsers([] {
        // Two pipes keep the processes in step: `ready` carries the child's 'y' or 'n' once it has
        // tried the lock, and `letGo` holds the child in a read until the parent closes its end.
        int ready[2];
        int letGo[2];
        if (::pipe(ready) != 0 || ::pipe(letGo) != 0)
            return false;
        const pid_t holder = ::fork();
        // The child closes its own copy of letGo's write end, because a read sees end of file only
        // when every write end is closed; it would otherwise wait on itself.
        if (holder == 0) {
            ::close(letGo[1]);
            // The group goes first: once the user id is no longer root's, the process may not
            // change its group.
            if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
                ::_exit(2);
            // `_exit` runs no destructors, so this hold ends with the process itself; `after`
            // below therefore also covers a holder that went without tidying up.
            const platform::CameraWriteLock lock(sharedCamera);
            const char held = lock.Held() ? 'y' : 'n';
            char ignored = 0;
            ::_exit(::write(ready[1], &held, 1) == 1 && ::read(letGo[0], &ignored, 1) >= 0 ? 0 : 1);
        }
        ::close(ready[1]);
        char held = 0;
        // With the parent's write end closed, a child that died early gives a read of 0 bytes here
        // instead of blocking.
        const bool holderHolds = ::read(ready[0], &held, 1) == 1 && held == 'y';
        const bool keptOut = !platform::CameraWriteLock(sharedCamera, 50ms).Held();
        ::close(letGo[1]);
        int status = 0;
        ::waitpid(holder, &status, 0);
        // Tried only after waitpid, when the holder is surely gone, so no waiting time is needed.
        const platform::CameraWriteLock after(sharedCamera, 0ms);
        return holderHolds && keptOut && after.Held();
    });
}

// One kind of obstacle at the lock file's path; `plant` returns whether it could be put there.
struct PlantedWriteLock {
    const char* name;
    std::function<bool(const fs::path& lock)> plant; // run as the other user
};

void PrintTo(const PlantedWriteLock& c, std::ostream* out) {
    *out << c.name;
}

// Whatever another user put under the lock's name is refused at once, never followed or waited
// on, and the message names it.
class PlantedLockFile : public testing::TestWithParam<PlantedWriteLock> {};

TEST_P(PlantedLockFile, IsRefusedAtOnceAndNamed) {
    RunAcrossUsers([] {
        const fs::path file = platform::CameraWriteLockFile(sharedCamera);
        // If planting fails the body fails too, or the test would pass with nothing in the lock's
        // way.
        if (!AsOtherUser([&] { return GetParam().plant(file); }))
            return false;
        const auto started = std::chrono::steady_clock::now();
        // The lock may wait 5 s but has to answer within 1 s, which tells a refusal from a wait
        // that ran out.
        const platform::CameraWriteLock lock(sharedCamera, 5s);
        return !lock.Held() && lock.Error().find(file.string()) != std::string::npos &&
               std::chrono::steady_clock::now() - started < 1s;
    });
}

INSTANTIATE_TEST_SUITE_P(
    CameraWriteLock, PlantedLockFile,
    testing::Values(
        PlantedWriteLock{"link",
                         [](const fs::path& lock) {
                             // The target does not exist, so an open that followed the link and
                             // created files would leave an ActionConfig on the camera.
                             return ::symlink("/tmp/camera/ActionConfig", lock.c_str()) == 0;
                         }},
        PlantedWriteLock{"fifo",
                         [](const fs::path& lock) { return ::mkfifo(lock.c_str(), 0666) == 0; }},
        PlantedWriteLock{"folder",
                         [](const fs::path& lock) { return ::mkdir(lock.c_str(), 0777) == 0; }}),
    [](const testing::TestParamInfo<PlantedWriteLock>& info) {
        return std::string(info.param.name);
    });

TEST(CameraWriteLock, MissingCameraFolderIsAnError) {
    const TempDrive camera;
    const platform::CameraWriteLock lock(camera.Path() / "gone", 0ms);
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Error().empty());
}

} // namespace
