// SPDX-License-Identifier: GPL-3.0-or-later
// A rig's cards are written at the same time, each on a thread of its own, and still get the
// same second; the output keeps the cameras' order whichever card is done first.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Holds every flush until `expected` of them are waiting at once, as three slow cards would be
// if they were written together; gives up after a while, so that one-at-a-time writing shows
// as a failure rather than a hang.
class FlushMeeting {
public:
    explicit FlushMeeting(int expected) : expected(expected) {}

    int Arrive() {
        std::unique_lock lock(mutex);
        ++waiting;
        most = std::max(most, waiting);
        met.notify_all();
        met.wait_for(lock, std::chrono::seconds(5), [this] { return most >= expected || gaveUp; });
        gaveUp = gaveUp || most < expected;
        --waiting;
        return most;
    }
    int MostAtOnce() {
        std::lock_guard lock(mutex);
        return most;
    }

private:
    std::mutex mutex;
    std::condition_variable met;
    const int expected;
    int waiting = 0;
    int most = 0;
    bool gaveUp = false;
};

TEST(ParallelWrite, ThreeCardsAreFlushedAtTheSameTimeAndGetTheSameSecond) {
    GuiDrive first("rig-first.ActionConfig");
    GuiDrive second("rig-second.ActionConfig");
    GuiDrive third("typical.ActionConfig");
    CliWorld world;
    world.now = 1'500'000'000;
    world.mounted = {{third.root(), "C"}, {first.root(), "A"}, {second.root(), "B"}};
    FileFaults faults;
    FlushMeeting meeting(3);
    auto realFsync = faults.calls().fsync;
    faults.calls().fsync = [&meeting, realFsync](int fd) {
        meeting.Arrive();
        return realFsync(fd);
    };

    const auto result = RunInProcess({"clock", "sync", "--all"}, world);

    EXPECT_EQ(meeting.MostAtOnce(), 3);
    ASSERT_EQ(result.status, 0) << result.err;
    for (const GuiDrive* drive : {&first, &second, &third})
        EXPECT_EQ(record(drive->config(), 1, 3).substr(13, 15), "14,7,47,4,40,0,");
    EXPECT_EQ(result.out,
              first.root().string() + ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n" +
                  second.root().string() +
                  ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n" + third.root().string() +
                  ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n"
                  "Unplug each camera so that its new clock takes effect.\n");
}

// A message a card's failure raises on one thread is that camera's failure, not another's.
TEST(ParallelWrite, AFailingCardIsReportedAsItselfAndTheOthersAreWritten) {
    GuiDrive good("rig-first.ActionConfig");
    GuiDrive full("rig-first.ActionConfig");
    CliWorld world;
    world.mounted = {{good.root(), "A"}, {full.root(), "B"}};
    const std::string fullBefore = full.config();
    FileFaults faults;
    auto realOpen = faults.calls().open;
    const std::string fullRoot = full.root().string();
    // Every new file on the full card fails as a card without room does.
    faults.calls().open = [realOpen, fullRoot](const char* path, int flags, mode_t mode) {
        if (std::string(path).starts_with(fullRoot) && (flags & O_CREAT)) {
            errno = ENOSPC;
            return -1;
        }
        return realOpen(path, flags, mode);
    };

    const auto result = RunInProcess({"set", "tv-type=NTSC", "--all"}, world);

    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, good.root().string() + ": tv-type=NTSC\n");
    EXPECT_EQ(result.err, "action-companion-cli: " + fullRoot +
                              ": The camera's card is full. The change was not saved on the "
                              "camera.\n");
    EXPECT_EQ(result.err.find(good.root().string()), std::string::npos) << result.err;
    EXPECT_EQ(full.config(), fullBefore);
    EXPECT_EQ(record(good.config(), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]");
}

} // namespace
