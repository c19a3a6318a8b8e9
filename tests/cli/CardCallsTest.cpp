// SPDX-License-Identifier: GPL-3.0-or-later
// How often a command opens the camera's file, counted through the program's file layer: every
// open costs a card in a reader milliseconds, so a new one fails here rather than showing up as
// a slower card.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/FileCallCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    // Opens of "ActionConfig" and files written.
    int opens;
    int written;
};

TEST(CardCalls, EachCommandOpensTheCamerasFileNoMoreThanItMust) {
    const CommandCase cases[] = {
        // One read of a file that can be the card's (only a doubtful one is read again).
        {"show", {"show"}, 1, 0},
        {"get", {"get", "tv-type"}, 1, 0},
        // A value the card holds already: the read under the lock and nothing written.
        {"set unchanged", {"set", "tv-type=PAL"}, 1, 0},
        // The read under the lock, which the write trusts as it holds the lock still; the save's
        // look at the old file's bytes and attributes; the read-back that confirms the card
        // holds the change.
        {"set", {"set", "tv-type=NTSC"}, 4, 1},
        {"clock sync", {"clock", "sync"}, 4, 1},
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
    }
}

} // namespace
