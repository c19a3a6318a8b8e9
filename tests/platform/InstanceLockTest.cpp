// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

namespace {

using platform::acquireInstanceLock;
using platform::InstanceLockResult;

TEST(InstanceLock, OtherCopySeesTheNameTakenWhileTheFirstLives) {
    ScopedRuntimeFolder runtime;
    LockHolderProcess first("Instance");
    ASSERT_EQ(first.result(), InstanceLockResult::Acquired);

    EXPECT_EQ(acquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);
    EXPECT_EQ(acquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);
}

TEST(InstanceLock, OtherNamesAreFree) {
    ScopedRuntimeFolder runtime;
    LockHolderProcess first("Instance");
    ASSERT_EQ(first.result(), InstanceLockResult::Acquired);

    EXPECT_EQ(acquireInstanceLock("Other"), InstanceLockResult::Acquired);
}

struct EndingCase {
    const char* name;
    int signal; // 0: the holder exits by itself
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class InstanceLockRelease : public testing::TestWithParam<EndingCase> {};

TEST_P(InstanceLockRelease, NameIsFreeAgainOnceTheHolderIsGone) {
    ScopedRuntimeFolder runtime;
    LockHolderProcess first("Instance");
    ASSERT_EQ(first.result(), InstanceLockResult::Acquired);
    ASSERT_EQ(acquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);

    first.end(GetParam().signal);

    EXPECT_EQ(acquireInstanceLock("Instance"), InstanceLockResult::Acquired);
    LockHolderProcess next("Instance");
    EXPECT_EQ(next.result(), InstanceLockResult::AlreadyHeld);
}

INSTANTIATE_TEST_SUITE_P(Endings, InstanceLockRelease,
                         testing::Values(EndingCase{"exits", 0},
                                         EndingCase{"killedWithSigkill", SIGKILL},
                                         EndingCase{"terminated", SIGTERM}),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// Sets one environment variable for the life of a test, or removes it for a null value.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : variable(name) {
        if (const char* old = ::getenv(name))
            previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (previous)
            ::setenv(variable.c_str(), previous->c_str(), 1);
        else
            ::unsetenv(variable.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string variable;
    std::optional<std::string> previous;
};

struct NoFolderCase {
    const char* name;
    const char* runtimeFolder; // null: unset
    const char* temporaryFolder;
};

void PrintTo(const NoFolderCase& c, std::ostream* out) {
    *out << c.name;
}

class InstanceLockWithoutFolder : public testing::TestWithParam<NoFolderCase> {};

// Start-up carries on as the only copy when no lock can be made; it must not fail there.
TEST_P(InstanceLockWithoutFolder, IsUnavailable) {
    const NoFolderCase& c = GetParam();
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtimeFolder);
    ScopedEnvironment temporary("TMPDIR", c.temporaryFolder);

    EXPECT_EQ(acquireInstanceLock("Instance"), InstanceLockResult::Unavailable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceLockWithoutFolder,
    testing::Values(NoFolderCase{"missingRuntimeFolder", "/nonexistent/runtime", "/tmp"},
                    NoFolderCase{"noRuntimeFolderAndMissingTemporary", nullptr,
                                 "/nonexistent/tmp"}),
    [](const testing::TestParamInfo<NoFolderCase>& info) { return std::string(info.param.name); });

// The camera lock is one per camera folder, whatever runtime folder a copy has, and it keeps
// nothing of the card open, so the card can still be ejected.
TEST(CameraLock, OneCopyPerCameraWhoeverRunsItAndTheCardIsNotHeldOpen) {
    TempDrive camera;
    TempDrive otherCamera;
    ScopedRuntimeFolder firstSession;
    ASSERT_EQ(platform::acquireCameraLock(camera.path()), InstanceLockResult::Acquired);

    ScopedRuntimeFolder secondSession;
    EXPECT_EQ(platform::acquireCameraLock(camera.path()), InstanceLockResult::AlreadyHeld);
    EXPECT_EQ(platform::acquireCameraLock(otherCamera.path()), InstanceLockResult::Acquired);

    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        const std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
        EXPECT_FALSE(target.starts_with(camera.path().string())) << target;
    }
    EXPECT_EQ(platform::acquireCameraLock(camera.path() / "missing"),
              InstanceLockResult::Unavailable);
}

// Switching camera moves the lock: the camera left can be opened by another copy at once.
TEST(CameraLock, ReleasedItCanBeTakenAgain) {
    TempDrive camera;
    ScopedRuntimeFolder session;
    ASSERT_EQ(platform::acquireCameraLock(camera.path()), InstanceLockResult::Acquired);
    EXPECT_EQ(platform::acquireCameraLock(camera.path()), InstanceLockResult::AlreadyHeld);

    platform::releaseCameraLock();

    EXPECT_EQ(platform::acquireCameraLock(camera.path()), InstanceLockResult::Acquired);
    platform::releaseCameraLock();
}

} // namespace
