// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/Deadline.h"
#include "tests/support/PrivateTmp.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>

namespace {

using platform::AcquireInstanceLock;
using platform::InstanceLockResult;

TEST(InstanceLock, OtherCopySeesTheNameTakenWhileTheFirstLives) {
    // Set up before the holder, because the forked child inherits XDG_RUNTIME_DIR and both
    // processes must look for the lock in the same folder. It is also destroyed last, after the
    // holder has been killed.
    ScopedRuntimeFolder runtime;
    LockHolderProcess first("Instance");
    ASSERT_EQ(first.Result(), InstanceLockResult::Acquired);

    // Asked twice, because a refused try must leave the holder's lock in force.
    EXPECT_EQ(AcquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);
    EXPECT_EQ(AcquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);
}

TEST(InstanceLock, OtherNamesAreFree) {
    ScopedRuntimeFolder runtime;
    LockHolderProcess first("Instance");
    ASSERT_EQ(first.Result(), InstanceLockResult::Acquired);

    EXPECT_EQ(AcquireInstanceLock("Other"), InstanceLockResult::Acquired);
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
    ASSERT_EQ(first.Result(), InstanceLockResult::Acquired);
    // Shows that the lock is in force first; without this, a lock that never held anything would
    // pass the check after the ending too.
    ASSERT_EQ(AcquireInstanceLock("Instance"), InstanceLockResult::AlreadyHeld);

    // End returns only after waitpid, so no sleep is needed. With 0 it closes the pipe, the
    // child's read ends and the child leaves through _exit, which runs no exit handlers, so even
    // then the lock has to go with the process itself.
    first.End(GetParam().signal);

    EXPECT_EQ(AcquireInstanceLock("Instance"), InstanceLockResult::Acquired);
    // Now the test process is the holder. The new child is forked from it and must still be
    // refused: a copy of the holder doesn't own the lock.
    LockHolderProcess next("Instance");
    EXPECT_EQ(next.Result(), InstanceLockResult::AlreadyHeld);
}

INSTANTIATE_TEST_SUITE_P(Endings, InstanceLockRelease,
                         testing::Values(EndingCase{"exits", 0},
                                         EndingCase{"killedWithSigkill", SIGKILL},
                                         EndingCase{"terminated", SIGTERM}),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique in the suite.
                             return std::string(info.param.name);
                         });

// With no private session folder the lock lives in the user's own folder in /tmp.
TEST(InstanceLockWithoutSessionFolder, LivesInTheUsersOwnFolderAndGoesWithTheHolder) {
    const auto status = RunWithin(std::chrono::seconds(10), [] {
        // The body runs in a process of its own, where a failed EXPECT would not reach this test,
        // so it answers with a bool and success comes back as status 0.
        return InPrivateTmp([] {
            ::setenv("XDG_RUNTIME_DIR", "/nonexistent/runtime", 1);
            // For user 0 this is /tmp/action-companion-0/action-companion-Instance.lock.
            const std::filesystem::path lock = "/tmp/action-companion-" +
                                               std::to_string(::geteuid()) +
                                               "/action-companion-Instance.lock";
            LockHolderProcess first("Instance");
            std::error_code error;
            const bool held = first.Result() == InstanceLockResult::Acquired &&
                              std::filesystem::exists(lock, error) &&
                              AcquireInstanceLock("Instance") == InstanceLockResult::AlreadyHeld;
            // The holder is ended whether or not the checks held, so the last try meets a name
            // that nobody holds.
            first.End(0);
            return held && AcquireInstanceLock("Instance") == InstanceLockResult::Acquired;
        });
    });
    ASSERT_TRUE(status) << "the lock hung";
    // Comes before the comparison with 0, so a machine without the rights skips the test instead
    // of failing it.
    if (*status == cannotRunHere)
        GTEST_SKIP() << "needs root for a private /tmp";
    EXPECT_EQ(*status, 0);
}

// The camera lock is one per camera folder, whatever runtime folder a copy has, and it keeps
// nothing of the card open, so the card can still be ejected.
TEST(CameraLock, OneCopyPerCameraWhoeverRunsItAndTheCardIsNotHeldOpen) {
    TempDrive camera;
    TempDrive otherCamera;
    ScopedRuntimeFolder firstSession;
    ASSERT_EQ(platform::AcquireCameraLock(camera.Path()), InstanceLockResult::Acquired);

    // Saves the first session's folder as the previous value. The two are destroyed in reverse
    // order, which puts back that folder and then the original setting.
    ScopedRuntimeFolder secondSession;
    EXPECT_EQ(platform::AcquireCameraLock(camera.Path()), InstanceLockResult::AlreadyHeld);
    EXPECT_EQ(platform::AcquireCameraLock(otherCamera.Path()), InstanceLockResult::Acquired);

    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        const std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
        EXPECT_FALSE(target.starts_with(camera.Path().string())) << target;
    }
    EXPECT_EQ(platform::AcquireCameraLock(camera.Path() / "missing"),
              InstanceLockResult::Unavailable);
}

// Switching camera moves the lock: the camera left can be opened by another copy at once.
TEST(CameraLock, ReleasedItCanBeTakenAgain) {
    TempDrive camera;
    ScopedRuntimeFolder session;
    ASSERT_EQ(platform::AcquireCameraLock(camera.Path()), InstanceLockResult::Acquired);
    EXPECT_EQ(platform::AcquireCameraLock(camera.Path()), InstanceLockResult::AlreadyHeld);

    // Acquiring gave back just a result, not an object whose scope ends the lock, so letting go
    // takes this call.
    platform::ReleaseCameraLock();

    EXPECT_EQ(platform::AcquireCameraLock(camera.Path()), InstanceLockResult::Acquired);
    platform::ReleaseCameraLock();
}

} // namespace
