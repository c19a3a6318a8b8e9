// SPDX-License-Identifier: GPL-3.0-or-later
// The user's runtime folder and the short per-camera write lock kept in it.

#include "platform/CameraWriteLock.h"
#include "platform/RuntimeFolder.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Uses lstat, so a link is described itself and not its target. If the call fails, the test is
// marked failed and the zeroed struct gives mode 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(RuntimeFolder, IsThePrivateXdgRuntimeDir) {
    const ScopedRuntimeFolder runtime;
    EXPECT_EQ(platform::runtimeFolder(), runtime.path());
}

// A runtime folder that others could change, or a link, is passed over for the private one.
class UnsafeRuntimeFolder : public testing::TestWithParam<const char*> {};

// Points XDG_RUNTIME_DIR at a folder, link or file that must be turned down and expects the
// per-user folder under /tmp instead. The variable needs no resetting here, because
// ScopedRuntimeFolder's destructor puts the old value back.
TEST_P(UnsafeRuntimeFolder, IsNotUsed) {
    const ScopedRuntimeFolder runtime;
    const fs::path fallback = "/tmp/action-companion-" + std::to_string(::geteuid());
    // Noted before runtimeFolder() runs, so that the cleanup removes the fallback only if it was
    // not there beforehand.
    const bool fallbackExisted = fs::exists(fallback);
    const fs::path unsafe = runtime.path() / "unsafe";
    if (GetParam() == std::string("group-writable")) {
        fs::create_directory(unsafe);
        ::chmod(unsafe.c_str(), 0770);
    } else if (GetParam() == std::string("link")) {
        // The target is the private folder that would be accepted by its own path, so being a link
        // is the only ground for refusing it.
        fs::create_directory_symlink(runtime.path(), unsafe);
    } else {
        std::ofstream(unsafe) << "a file";
    }
    ::setenv("XDG_RUNTIME_DIR", unsafe.c_str(), 1);

    const std::optional<fs::path> chosen = platform::runtimeFolder();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, fallback);
    // The mask 077 picks the bits of group and others; none of them may be set.
    EXPECT_EQ(ModeOf(fallback) & 077, 0u);
    if (!fallbackExisted) {
        std::error_code ignored; // left alone when something else is in it
        // Removes an empty folder only, and the error_code overload reports a failure without
        // throwing.
        fs::remove(fallback, ignored);
    }
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolder, UnsafeRuntimeFolder,
                         testing::Values("group-writable", "link", "file"), [](const auto& info) {
                             // GoogleTest accepts no hyphen in a test name, so "group-writable"
                             // becomes "groupwritable".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CameraWriteLock, OneWriterAtATimePerCamera) {
    // Comes before any lock, since the lock file is placed in the runtime folder that is current
    // at that moment.
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    const TempDrive other;
    {
        const platform::CameraWriteLock first(camera.path());
        ASSERT_TRUE(first.Held()) << first.Error();
        EXPECT_TRUE(first.Error().empty());

        const auto started = std::chrono::steady_clock::now();
        // Both locks are taken within one process, so the exclusion must work per holder; POSIX
        // record locks from fcntl, which belong to the process, would let the second one in.
        const platform::CameraWriteLock second(camera.path(), 100ms);
        EXPECT_FALSE(second.Held());
        EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
        EXPECT_NE(second.Error().find("locked"), std::string::npos) << second.Error();

        const platform::CameraWriteLock elsewhere(other.path(), 0ms);
        EXPECT_TRUE(elsewhere.Held()) << "another camera has a lock of its own";
    }
    // `first` was destroyed at the end of the block, so even a zero wait must succeed now.
    const platform::CameraWriteLock afterwards(camera.path(), 0ms);
    EXPECT_TRUE(afterwards.Held()) << "the lock goes with its holder";
}

TEST(CameraWriteLock, WaitsForAHolderThatLetsGo) {
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    // Held in an optional so that the thread can destroy the lock at a chosen moment while this
    // function goes on.
    std::optional<platform::CameraWriteLock> holder(std::in_place, camera.path());
    ASSERT_TRUE(holder->Held());
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        holder.reset();
    });
    // The constructor blocks until the thread lets go after about 50 ms, far inside the 5 s limit.
    // The join comes before the check because destroying a thread that is still joinable ends the
    // program.
    const platform::CameraWriteLock waiter(camera.path(), 5s);
    release.join();
    EXPECT_TRUE(waiter.Held()) << waiter.Error();
}

TEST(CameraWriteLock, LivesOutsideTheCardAsAPrivateFile) {
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    // With the mask cleared, the file's mode shows what the lock itself asked for. Under a mask of
    // 077, a file requested as 0666 would come out as 0600 and hide the mistake. The mask belongs
    // to the whole process, so it is put back before an assertion can leave the test.
    const mode_t oldMask = ::umask(0);
    const platform::CameraWriteLock lock(camera.path());
    ::umask(oldMask);
    ASSERT_TRUE(lock.Held());
    const fs::path file = platform::cameraWriteLockFile(camera.path());
    EXPECT_EQ(file.parent_path(), runtime.path());
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_TRUE(fs::is_empty(camera.path())) << "nothing of the lock on the card";
}

TEST(CameraWriteLock, TakesAnOldLockFileBackToPrivate) {
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    // The path can be worked out before any lock exists, which lets the test put a file there
    // first.
    const fs::path file = platform::cameraWriteLockFile(camera.path());
    std::ofstream(file).put('x');
    ::chmod(file.c_str(), 0666);
    const platform::CameraWriteLock lock(camera.path());
    EXPECT_TRUE(lock.Held()) << lock.Error();
    // An existing regular file is taken over and not refused, but its mode must be narrowed from
    // 0666.
    EXPECT_EQ(ModeOf(file), 0600u);
}

// Something planted under the lock's name is refused at once, never followed or waited on.
class PlantedLockFile : public testing::TestWithParam<const char*> {};

// Plants a link, a FIFO or a folder where the lock file belongs. The link leads to an ordinary
// file that could be locked, so following it would wrongly succeed, and a plain open of a FIFO can
// block until another process opens the other end. A wait of 5 s against a limit of 1 s tells
// refusal from waiting.
TEST_P(PlantedLockFile, IsRefused) {
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    const fs::path file = platform::cameraWriteLockFile(camera.path());
    const fs::path target = runtime.path() / "target";
    if (GetParam() == std::string("link")) {
        std::ofstream(target).put('x');
        fs::create_symlink(target, file);
    } else if (GetParam() == std::string("fifo")) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
        fs::create_directory(file);
    }
    const auto started = std::chrono::steady_clock::now();
    const platform::CameraWriteLock lock(camera.path(), 5s);
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

INSTANTIATE_TEST_SUITE_P(CameraWriteLock, PlantedLockFile,
                         testing::Values("link", "fifo", "folder"));

// A camera folder that doesn't exist must give an unheld lock with a message, not an exception.
TEST(CameraWriteLock, MissingCameraFolderIsAnError) {
    const ScopedRuntimeFolder runtime;
    const TempDrive camera;
    const platform::CameraWriteLock lock(camera.path() / "gone", 0ms);
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Error().empty());
}

} // namespace
