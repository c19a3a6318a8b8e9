// SPDX-License-Identifier: GPL-3.0-or-later
// The window clicking while command-line runs write the same camera, one after another as fast
// as they go: every run that ends with status 0 has its change on the card until its next run,
// and so has every click of the window. Each side changes a setting of its own; the window runs
// with a runtime folder of its own.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int rounds = 40;

// Field 3 (TV type) or 13 (auto rotation) of record (1,3) on the card now; -1 without one.
int GeneralField(const GuiDrive& drive, std::size_t field) {
    const std::string line = record(drive.config(), 1, 3);
    if (line.empty())
        return -1;
    std::size_t start = 1;
    for (std::size_t i = 1; i < field; ++i)
        start = line.find(',', start) + 1;
    return std::atoi(line.c_str() + start);
}

TEST(WindowUnderLoad, NoClickAndNoSuccessfulRunIsLost) {
    GuiDrive drive("rig-first.ActionConfig");
    // The window runs in a session of its own, as from another login or with sudo.
    std::string session = (std::filesystem::temp_directory_path() / "session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(session.data()), nullptr);
    DriverSession program(drive, {}, session);
    ASSERT_FALSE(program.state()["ended"].toBool());

    std::atomic<int> runsLost = 0;
    std::atomic<int> runsFailed = 0;
    std::thread commandLine([&] {
        int expected = -1;
        for (int round = 0; round < rounds; ++round) {
            if (expected >= 0 && GeneralField(drive, 13) != expected)
                ++runsLost;
            const bool on = round % 2 == 0;
            const auto run =
                runProgram({CLI_PATH, "set", on ? "auto-rotation=on" : "auto-rotation=off",
                            drive.root().string()},
                           30s);
            if (run && run->status == 0)
                expected = on ? 2 : 1;
            else
                ++runsFailed;
        }
        if (expected >= 0 && GeneralField(drive, 13) != expected)
            ++runsLost;
    });

    int clicksLost = 0;
    int boxes = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool ntsc = round % 2 == 0;
        ASSERT_EQ(program.act(ntsc ? "click GeneralPage Ntsc" : "click GeneralPage Pal"), "ok");
        if (!program.state()["messageboxes"].toArray().isEmpty()) {
            ++boxes;
            ASSERT_EQ(program.act("ok"), "ok");
        } else if (GeneralField(drive, 3) != (ntsc ? 2 : 1)) {
            ++clicksLost;
        }
    }
    commandLine.join();

    EXPECT_EQ(runsFailed, 0);
    EXPECT_EQ(runsLost, 0) << "a run's success was undone on the card";
    EXPECT_EQ(clicksLost, 0) << "a click the window took was undone on the card";
    EXPECT_EQ(boxes, 0) << "the window refused a click";
    std::error_code ignored;
    std::filesystem::remove_all(session, ignored);
}

} // namespace
