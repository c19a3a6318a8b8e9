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
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Holds every flush until flushes of `expected` cards are waiting at once, as slow cards would
// be if they were written together; gives up after a while, so that one-card-at-a-time writing
// shows as a failure rather than a hang. A card may flush several files at once by itself.
class FlushMeeting {
public:
    explicit FlushMeeting(int expected) : expected(expected) {}

    void Arrive(const std::string& card) {
        std::unique_lock lock(mutex);
        waiting.insert(card);
        most = std::max(most, Cards());
        met.notify_all();
        met.wait_for(lock, std::chrono::seconds(5), [this] { return most >= expected || gaveUp; });
        gaveUp = gaveUp || most < expected;
        waiting.erase(waiting.find(card));
    }
    int MostAtOnce() {
        std::lock_guard lock(mutex);
        return most;
    }

private:
    int Cards() const {
        return static_cast<int>(std::set<std::string>(waiting.begin(), waiting.end()).size());
    }

    std::mutex mutex;
    std::condition_variable met;
    const int expected;
    std::multiset<std::string> waiting;
    int most = 0;
    bool gaveUp = false;
};

// Sends every flush of the files under the drives' folders to the meeting, named by its drive.
void MeetAtFlushes(FileFaults& faults, FlushMeeting& meeting,
                   std::vector<std::filesystem::path> drives) {
    auto realFsync = faults.Calls().fsync;
    faults.Calls().fsync = [&meeting, realFsync, drives = std::move(drives)](int fd) {
        std::error_code unknown;
        const std::string path =
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown).string();
        for (const std::filesystem::path& drive : drives)
            if (path.starts_with(drive.string()))
                meeting.Arrive(drive.string());
        return realFsync(fd);
    };
}

// Three mounted cards whose flushes meet.
struct ThreeCards {
    GuiDrive first{"rig-first.ActionConfig"};
    GuiDrive second{"rig-second.ActionConfig"};
    GuiDrive third{"typical.ActionConfig"};
    CliWorld world;
    FileFaults faults;
    FlushMeeting meeting{3};

    ThreeCards() {
        world.mounted = {{third.Root(), "C"}, {first.Root(), "A"}, {second.Root(), "B"}};
        MeetAtFlushes(faults, meeting, {first.Root(), second.Root(), third.Root()});
    }
};

TEST(ParallelWrite, ThreeCardsAreFlushedAtTheSameTimeAndGetTheSameSecond) {
    ThreeCards cards;
    auto& [first, second, third, world, faults, meeting] = cards;
    world.now = 1'500'000'000;

    const auto result = RunInProcess({"clock", "sync", "--all"}, world);

    EXPECT_EQ(meeting.MostAtOnce(), 3);
    ASSERT_EQ(result.status, 0) << result.err;
    for (const GuiDrive* drive : {&first, &second, &third})
        EXPECT_EQ(Record(drive->Config(), 1, 3).substr(13, 15), "14,7,47,4,40,0,");
    EXPECT_EQ(result.out,
              first.Root().string() + ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n" +
                  second.Root().string() +
                  ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n" + third.Root().string() +
                  ": clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00)\n"
                  "Unplug each camera so that its new clock takes effect.\n");
}

// A language is written as every other change: the three cards at once, each with its own
// program settings file naming it.
TEST(ParallelWrite, ALanguageGoesToThreeCardsAtTheSameTime) {
    ThreeCards cards;
    auto& [first, second, third, world, faults, meeting] = cards;

    const auto result = RunInProcess({"language", "Italian", "--all"}, world);

    EXPECT_EQ(meeting.MostAtOnce(), 3);
    ASSERT_EQ(result.status, 0) << result.err;
    for (const GuiDrive* drive : {&first, &second, &third}) {
        EXPECT_EQ(Record(drive->Config(), 1, 3).substr(Record(drive->Config(), 1, 3).size() - 3),
                  "4,]");
        EXPECT_NE(drive->Read("setting.ini").find("Language=Italian"), std::string::npos)
            << drive->Root();
        EXPECT_TRUE(std::filesystem::exists(drive->Root() / "Language" / "Multi_Italian.ini"));
    }
}

// A message a card's failure raises on one thread is that camera's failure, not another's.
TEST(ParallelWrite, AFailingCardIsReportedAsItselfAndTheOthersAreWritten) {
    GuiDrive good("rig-first.ActionConfig");
    GuiDrive full("rig-first.ActionConfig");
    CliWorld world;
    world.mounted = {{good.Root(), "A"}, {full.Root(), "B"}};
    const std::string fullBefore = full.Config();
    FileFaults faults;
    auto realOpen = faults.Calls().open;
    const std::string fullRoot = full.Root().string();
    // Every new file on the full card fails as a card without room does.
    faults.Calls().open = [realOpen, fullRoot](const char* path, int flags, mode_t mode) {
        if (std::string(path).starts_with(fullRoot) && (flags & O_CREAT)) {
            errno = ENOSPC;
            return -1;
        }
        return realOpen(path, flags, mode);
    };

    const auto result = RunInProcess({"set", "tv-type=NTSC", "--all"}, world);

    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, good.Root().string() + ": tv-type=NTSC\n");
    EXPECT_EQ(result.err, "action-companion-cli: " + fullRoot +
                              ": The camera's card is full. The change was not saved on the "
                              "camera.\n");
    EXPECT_EQ(result.err.find(good.Root().string()), std::string::npos) << result.err;
    EXPECT_EQ(full.Config(), fullBefore);
    EXPECT_EQ(Record(good.Config(), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]");
}

} // namespace
