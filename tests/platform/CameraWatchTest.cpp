// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWatch.h"
#include "tests/platform/EventLoop.h"
#include "tests/support/TempDrive.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platformtest::Application;
using platformtest::RunEventsUntil;

// Runs platform::CameraWatch in a real Qt event loop over a temporary folder that stands in for
// two mounted volumes, "stick" and "cam". The lister handed to the watch counts its calls in
// `looks`, and the report callbacks fill `reported` and `reports`, so the tests judge the watch by
// how often it looked and what it told. A volume counts as a camera once a test has written
// ActionConfig into it. Time passes by turning the loop with RunEventsUntil.
class CameraWatchTest : public testing::Test {
protected:
    CameraWatchTest() { Application(); }

    platform::VolumeLister Volumes() {
        // The lister keeps a pointer to the fixture, so a watch must not outlive it; the tests
        // hold theirs as locals.
        return [this] {
            ++looks;
            return std::vector<platform::MountedVolume>{{drive.Path() / "stick", "STICK", 1},
                                                        {drive.Path() / "cam", "CAM", 2}};
        };
    }

    TempDrive drive;
    int looks = 0;
    std::optional<std::vector<platform::MountedVolume>> reported;
    int reports = 0;
};

TEST_F(CameraWatchTest, CameraMountedWhileWaitingIsReportedOnceAndTheWatchStops) {
    platform::CameraWatch watch(
        Volumes(),
        [this](std::vector<platform::MountedVolume> cameras) {
            reported = std::move(cameras);
            ++reports;
        },
        20);
    watch.Start();
    RunEventsUntil([this] { return looks >= 3; }, 5000);
    // Three looks without a report show that neither volume passes yet, so the later report can
    // only come from the file written next.
    ASSERT_GE(looks, 3);
    EXPECT_FALSE(reported);
    EXPECT_TRUE(watch.IsWatching());

    drive.Write("cam/ActionConfig", "[1,1,1,]\r\n");
    RunEventsUntil([this] { return reported.has_value(); }, 5000);

    ASSERT_TRUE(reported);
    ASSERT_EQ(reported->size(), 1u);
    EXPECT_EQ(reported->front().label, "CAM");
    EXPECT_FALSE(watch.IsWatching());
    // The 100 ms that follow are five periods of 20 ms, so a watch still running would raise the
    // count.
    const int looksAtReport = looks;
    RunEventsUntil([] { return false; }, 100);
    EXPECT_EQ(looks, looksAtReport);
    EXPECT_EQ(reports, 1);
}

TEST_F(CameraWatchTest, CameraAlreadyThereIsReportedAtStart) {
    drive.Write("cam/ActionConfig", "[1,1,1,]\r\n");
    platform::CameraWatch watch(Volumes(), [this](auto cameras) { reported = cameras; });

    watch.Start();
    RunEventsUntil([this] { return reported.has_value(); }, 5000);

    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->size(), 1u);
    EXPECT_FALSE(watch.IsWatching());
}

// Waiting costs one look per second, not a busy loop.
TEST_F(CameraWatchTest, LooksAtMostOncePerPeriod) {
    platform::CameraWatch watch(Volumes(), [](auto) {});
    watch.Start();
    RunEventsUntil([] { return false; }, 1500);
    // One look at the start and one near 1000 ms make two within 1500 ms; the third is slack for
    // timing.
    EXPECT_GE(looks, 2);
    EXPECT_LE(looks, 3);
}

} // namespace
