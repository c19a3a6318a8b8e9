// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConnectionWatch.h"
#include "platform/MountTable.h"
#include "tests/platform/EventLoop.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempDrive.h"

#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

using platformtest::Application;
using platformtest::RunEventsUntil;

// Checks the mount table reader on the fixed text below, then platform::ConnectionWatch on real
// folders in a running event loop. The fixture writes ActionConfig before a watch starts, and the
// watch's two callbacks count in `gone` and `changed`. Each watch test starts a watch, disturbs
// the folder or the mounts, turns the loop and compares the counters. The periods decide which
// path is under test: with a slow look an hour away, a report can't have come from it.
constexpr const char* mountinfo = "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                  "40 21 0:33 / /media/cam rw - vfat /dev/sdb1 rw\n"
                                  "41 21 0:34 / /media/cam\\040two rw - vfat /dev/sdc1 rw\n"
                                  "42 40 0:35 / /media/cam/DCIM rw - tmpfs tmpfs rw\n"
                                  "43 21 0:36 / /media/cam rw - exfat /dev/sdd1 rw\n";

TEST(MountTableTest, TheMountHoldingAFolderIsTheLastOnItsLongestMountPoint) {
    // The longest mount point wins first, then the later row: "/media/cam/sub" lies in 40 and 43,
    // both on "/media/cam", and gets 43. "/media/cam/DCIM/x" gets 42 although row 43 comes later,
    // because its mount point is longer.
    const struct {
        const char* folder;
        long id;
    } cases[] = {
        {"/media/cam", 43},        // mounted over the first card
        {"/media/cam/", 43},       // a trailing slash is the same folder
        {"/media/cam/sub", 43},    // a folder inside the card
        {"/media/cam two", 41},    // the table's octal escape
        {"/media/cam/DCIM/x", 42}, // a mount inside the card
        {"/media/camera", 21},     // a longer name is not inside "/media/cam"
        {"/home/user", 21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::MountIdHolding(mountinfo, c.folder), c.id) << c.folder;
    // A table without a matching row gives -1.
    EXPECT_EQ(platform::MountIdHolding("", "/media/cam"), -1);
    EXPECT_TRUE(platform::ListsMount(mountinfo, 42));
    // 4 and 2 are only the first digits of listed ids such as 42 and 21, so an id has to match as
    // a whole number.
    EXPECT_FALSE(platform::ListsMount(mountinfo, 4));
    EXPECT_FALSE(platform::ListsMount(mountinfo, 2));
}

class ConnectionWatchTest : public testing::Test {
protected:
    ConnectionWatchTest() {
        Application();
        drive.Write("ActionConfig", "[1,1,1]\r\n");
    }

    // No slow look while the test runs: whatever the watch reports came from a notice.
    std::unique_ptr<platform::ConnectionWatch> WatchOnNotices(const fs::path& folder,
                                                              int secondLookMs = 100) {
        // The first period, 3,600,000 ms, is an hour and puts the slow look out of reach of the
        // tests; the second is the delay before a missing file is looked for again.
        auto watch = std::make_unique<platform::ConnectionWatch>(
            folder, "ActionConfig", [this] { ++gone; }, [this] { ++changed; },
            platform::ConnectionWatch::Periods{3'600'000, secondLookMs, 20});
        watch->Start();
        return watch;
    }

    void RunEventsFor(int ms) {
        // The condition is never true, so the loop runs for the whole time.
        RunEventsUntil([] { return false; }, ms);
    }

    TempDrive drive;
    int gone = 0;
    int changed = 0;
};

TEST_F(ConnectionWatchTest, AnotherProgramsWriteIsToldOnceWhateverWayItWrites) {
    // Opening the file empties it and the write follows, so one change can raise several notices
    // that must end in one report.
    const auto writeInPlace = [this] {
        std::ofstream(drive.Path() / "ActionConfig", std::ios::binary) << "[1,1,2]\r\n";
    };
    // The rename puts another file under the old name, which a watch tied to the old file itself
    // would lose sight of.
    const auto replaceByRename = [this] {
        std::ofstream(drive.Path() / ".new", std::ios::binary) << "[1,1,3]\r\n";
        fs::rename(drive.Path() / ".new", drive.Path() / "ActionConfig");
    };
    // The two lambdas differ in type; std::function gives the list a single one.
    for (const auto& write :
         {std::function<void()>(writeInPlace), std::function<void()>(replaceByRename)}) {
        const auto watch = WatchOnNotices(drive.Path());
        changed = 0;
        write();
        RunEventsUntil([this] { return changed > 0; }, 5000);
        // The loop goes on after the first report so that a second one for the same write would be
        // counted.
        RunEventsFor(100);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(gone, 0);
    }
}

// The slow look sees the stamp that moved with a change inotify told of already.
TEST_F(ConnectionWatchTest, AChangeIsToldOnceThoughTheSlowLookSeesItToo) {
    auto watch = std::make_unique<platform::ConnectionWatch>(
        drive.Path(), "ActionConfig", [this] { ++gone; }, [this] { ++changed; },
        platform::ConnectionWatch::Periods{100, 100, 20});
    watch->Start();
    // Long enough for a slow look at the untouched file before it changes.
    RunEventsFor(150);
    drive.Write("ActionConfig", "[1,1,2,2]\r\n");
    // 450 ms hold about four slow looks, each a chance to tell the same change again.
    RunEventsFor(450);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(gone, 0);
}

// Left alone, the watch asks the card one thing per slow look: the file's status, and nothing
// is opened, read or listed.
TEST_F(ConnectionWatchTest, AnIdleWatchMakesOneStatPerSlowLookAndNoOtherCall) {
    constexpr int periodMs = 50;
    constexpr int watchedMs = 520;
    auto watch = std::make_unique<platform::ConnectionWatch>(
        drive.Path(), "ActionConfig", [this] { ++gone; }, [this] { ++changed; },
        platform::ConnectionWatch::Periods{periodMs, 100, 20});
    // Counting starts before the watch does, so a file call made by Start would show up as well.
    const FileCallCounts counts({drive.Path()});
    watch->Start();
    RunEventsFor(watchedMs);
    // The watch is gone before the counts are read, so they are final and include whatever its end
    // does.
    watch.reset();

    const auto calls = counts.CardCalls();
    ASSERT_EQ(calls.size(), 1u) << "only the slow look's stat";
    const auto looks = calls.find("stat ActionConfig");
    ASSERT_NE(looks, calls.end());
    EXPECT_GE(looks->second, 1);
    // 520 / 50 is 10, and one more is allowed for a look at the edge: at most 11.
    EXPECT_LE(looks->second, watchedMs / periodMs + 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(gone, 0);
}

TEST_F(ConnectionWatchTest, OtherFilesOfTheFolderAreNotTold) {
    const auto watch = WatchOnNotices(drive.Path());
    drive.Write("setting.ini", "[Setting]\n");
    drive.Write("DCIM/clip.mp4", "x");
    // Twice the second-look delay, so a false alarm would have had time to become a report.
    RunEventsFor(200);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(gone, 0);
}

TEST_F(ConnectionWatchTest, AFileHiddenForAMomentByAnotherWritersRenameKeepsTheWindow) {
    const auto watch = WatchOnNotices(drive.Path(), 200);
    // The file is back long before the second look at 200 ms, and the 500 ms below run well past
    // that look.
    fs::rename(drive.Path() / "ActionConfig", drive.Path() / ".held");
    fs::rename(drive.Path() / ".held", drive.Path() / "ActionConfig");
    RunEventsFor(500);
    EXPECT_EQ(gone, 0);
}

TEST_F(ConnectionWatchTest, AFileThatStaysAwayOverTwoLooksEndsTheWatchOnce) {
    const auto watch = WatchOnNotices(drive.Path());
    fs::remove(drive.Path() / "ActionConfig");
    RunEventsUntil([this] { return gone > 0; }, 5000);
    // The file returns after the watch has ended; `gone` staying at 1 shows that the end is final.
    drive.Write("ActionConfig", "[1,1,1]\r\n");
    RunEventsFor(200);
    EXPECT_EQ(gone, 1);
}

// The window's read of the file just before the watch starts is the first look.
TEST_F(ConnectionWatchTest, AFileMissingAtStartEndsTheWatchAtTheSecondLook) {
    fs::remove(drive.Path() / "ActionConfig");
    auto watch = std::make_unique<platform::ConnectionWatch>(
        drive.Path(), "ActionConfig", [this] { ++gone; }, [this] { ++changed; },
        platform::ConnectionWatch::Periods{3'600'000, 100, 20});
    // The slow look is an hour away, so a start told of one failed look must itself arrange the
    // second, 100 ms later.
    watch->Start(platform::ConnectionWatch::FirstLook::Failed);
    RunEventsUntil([this] { return gone > 0; }, 5000);
    EXPECT_EQ(gone, 1);
}

TEST_F(ConnectionWatchTest, AStoppedWatchTellsNothing) {
    const auto watch = WatchOnNotices(drive.Path());
    // Stopped but not destroyed: the object is still there when the file goes and has to stay
    // silent.
    watch->Stop();
    fs::remove(drive.Path() / "ActionConfig");
    RunEventsFor(300);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(ConnectionWatchTest, AnUnmountedCardEndsTheWatchByTheMountTablesNotice) {
    const fs::path card = drive.Path() / "card";
    // Held in an optional so that the test can unmount in the middle by resetting it.
    std::optional<PrivateMount> mount = PrivateMount::Tmpfs(card, 64);
    if (!mount->Mounted())
        GTEST_SKIP() << mount->Error();
    // Written after mounting, so the file lies on the mounted card and vanishes with it.
    std::ofstream(card / "ActionConfig") << "[1,1,1]\r\n";
    // Neither a slow look nor a second look comes while the test runs.
    auto watch = std::make_unique<platform::ConnectionWatch>(
        card, "ActionConfig", [this] { ++gone; }, [this] { ++changed; },
        platform::ConnectionWatch::Periods{3'600'000, 3'600'000, 20});
    watch->Start();
    RunEventsFor(50);
    // Nothing reported up to here, so the end counted below is the work of the unmount.
    ASSERT_EQ(gone, 0);
    // A lazy unmount, as a desktop's eject of a busy card does; the folder stays behind.
    mount.reset();
    RunEventsUntil([this] { return gone > 0; }, 5000);
    EXPECT_EQ(gone, 1);
}

TEST_F(ConnectionWatchTest, AnotherMountComingOrGoingKeepsTheWatch) {
    const auto watch = WatchOnNotices(drive.Path());
    // This mount lies inside the watched folder but does not hold it. Its coming and going both
    // alter the mount table, and the watch must only mind the mount its own folder is on.
    std::optional<PrivateMount> other = PrivateMount::Tmpfs(drive.Path() / "other", 64);
    if (!other->Mounted())
        GTEST_SKIP() << other->Error();
    RunEventsFor(100);
    other.reset();
    RunEventsFor(200);
    EXPECT_EQ(gone, 0);
}

} // namespace
