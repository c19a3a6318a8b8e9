// SPDX-License-Identifier: GPL-3.0-or-later
// How often a command opens the camera's file, counted through the program's file layer: every
// open costs a card in a reader milliseconds, so a new one fails here rather than showing up as
// a slower card.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/FileCallCounts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    // Opens of "ActionConfig", files written, and the read and write calls of all files.
    int opens;
    int written;
    int reads;
    int writes;
};

TEST(CardCalls, EachCommandOpensTheCamerasFileNoMoreThanItMust) {
    const CommandCase cases[] = {
        // One read of a file that can be the card's (only a doubtful one is read again), in one
        // read call: it stops short at the size the open found.
        {"show", {"show"}, 1, 0, 1, 0},
        {"get", {"get", "tv-type"}, 1, 0, 1, 0},
        // A value the card holds already: the read under the lock and nothing written.
        {"set unchanged", {"set", "tv-type=PAL"}, 1, 0, 1, 0},
        // The read under the lock, which the write trusts as it holds the lock still, and whose
        // descriptor gave the old file's attributes; nothing is read back, the save waited for
        // the card's flushes.
        {"set", {"set", "tv-type=NTSC"}, 1, 1, 1, 1},
        {"clock sync", {"clock", "sync"}, 1, 1, 1, 1},
    };
    for (const CommandCase& c : cases) {
        GuiDrive drive("typical.ActionConfig");
        CliWorld world;
        world.now = platform::TimeValue{1'700'000'000};
        std::vector<std::string> args = c.args;
        args.push_back(drive.Root().string());
        FileCallCounts counts;

        const auto result = RunInProcess(args, world);

        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        const auto opened = counts.Opened();
        const auto found = opened.find("ActionConfig");
        EXPECT_EQ(found == opened.end() ? 0 : found->second, c.opens) << c.name;
        const auto written = counts.Written();
        EXPECT_EQ(static_cast<int>(written.size()), c.written) << c.name;
        EXPECT_EQ(counts.Reads(), c.reads) << c.name;
        EXPECT_EQ(counts.Writes(), c.writes) << c.name;
    }
}

struct ReadOnlyCase {
    const char* name;
    // Each "CAMERA" stands for a camera of its own.
    std::vector<std::string> args;
    std::map<std::string, int> calls;
};

// Every call a command that only reads makes on the card, by kind and file: each camera's file
// opened and read once, and nothing else asked of the card.
TEST(CardCalls, EachReadOnlyCommandReadsTheCamerasFileOnceAndAsksNothingElse) {
    const std::map<std::string, int> oneRead{{"open ActionConfig", 1}, {"read ActionConfig", 1}};
    const std::map<std::string, int> twoReads{{"open ActionConfig", 2}, {"read ActionConfig", 2}};
    // The write check: the folder's file system, and the file's mode and owner from its
    // look-up (whoever may write it needs no further question).
    const std::map<std::string, int> writable{{"statvfs .", 1}, {"stat ActionConfig", 1}};
    std::map<std::string, int> dryRun = oneRead;
    dryRun.insert(writable.begin(), writable.end());
    std::map<std::string, int> dryCopy = twoReads;
    dryCopy.insert(writable.begin(), writable.end());
    const ReadOnlyCase cases[] = {
        {"show", {"show", "CAMERA"}, oneRead},
        {"show --json", {"show", "--json", "CAMERA"}, oneRead},
        {"get", {"get", "tv-type", "CAMERA"}, oneRead},
        {"diff", {"diff", "CAMERA", "CAMERA"}, twoReads},
        // A dry run changes a copy off the card of the bytes it read, once the card said it
        // could be written.
        {"set --dry-run", {"set", "tv-type=NTSC", "--dry-run", "CAMERA"}, dryRun},
        {"copy --dry-run", {"copy", "--from", "CAMERA", "CAMERA", "--dry-run"}, dryCopy},
    };
    for (const ReadOnlyCase& c : cases) {
        std::vector<std::unique_ptr<GuiDrive>> drives;
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            if (arg != "CAMERA") {
                args.push_back(arg);
                continue;
            }
            drives.push_back(std::make_unique<GuiDrive>("typical.ActionConfig"));
            args.push_back(drives.back()->Root().string());
        }
        CliWorld world;
        world.now = platform::TimeValue{1'700'000'000};
        std::vector<std::filesystem::path> cards;
        for (const auto& drive : drives)
            cards.push_back(drive->Root());
        FileCallCounts counts(cards);

        const auto result = RunInProcess(args, world);

        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_EQ(counts.CardCalls(), c.calls) << c.name;
    }
}

} // namespace
