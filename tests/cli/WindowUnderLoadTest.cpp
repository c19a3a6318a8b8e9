// SPDX-License-Identifier: GPL-3.0-or-later
// The window clicking while command-line runs write the same camera, one after another as fast
// as they go: every run that ends with status 0 has its change on the card until its next run,
// and so has every click of the window. Each side changes a setting of its own; the window runs
// with a runtime folder of its own.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/FuseCard.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <stdlib.h>
#include <sys/mount.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Clicks and runs of each side; WINDOW_UNDER_LOAD_ROUNDS asks for a longer run (200 and more)
// than the suite's.
int Rounds() {
    const char* asked = std::getenv("WINDOW_UNDER_LOAD_ROUNDS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 40;
}

// Field 3 (TV type) or 13 (auto rotation) of record (1,3) on the card now; -1 without one.
// Read until two reads agree: fusefat now and then hands a reader zeros while another reads.
int GeneralField(const GuiDrive& drive, std::size_t field) {
    std::string line = Record(drive.Config(), 1, 3);
    for (int look = 0; look < 50; ++look) {
        const std::string again = Record(drive.Config(), 1, 3);
        if (again == line && !line.empty())
            break;
        line = again;
        std::this_thread::sleep_for(10ms);
    }
    if (line.empty())
        return -1;
    std::size_t start = 1;
    for (std::size_t i = 1; i < field; ++i)
        start = line.find(',', start) + 1;
    return std::atoi(line.c_str() + start);
}

// The camera's folder is the machine's temporary folder, or a card of its own file system
// mounted over it (in this test's own mount namespace, which the window and the runs share).
struct Card {
    const char* name;
    std::optional<CardFileSystem> fileSystem;
};

void PrintTo(const Card& card, std::ostream* out) {
    *out << card.name;
}

// Lays `card` over `folder` for the life of the object.
class CardOver {
public:
    CardOver(const Card& card, const std::filesystem::path& folder) {
        if (!card.fileSystem)
            return;
        fuse.emplace(*card.fileSystem, "ACTIONCAM");
        if (!fuse->Mounted()) {
            problem = fuse->Error();
            return;
        }
        if (::mount(fuse->Root().c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            problem = std::string("bind mount failed: ") + std::strerror(errno);
        else
            bound = folder;
    }
    ~CardOver() {
        if (!bound.empty())
            ::umount2(bound.c_str(), MNT_DETACH);
    }
    CardOver(const CardOver&) = delete;
    CardOver& operator=(const CardOver&) = delete;
    const std::string& Error() const { return problem; }

private:
    std::optional<FuseCard> fuse;
    std::filesystem::path bound;
    std::string problem;
};

class WindowUnderLoad : public testing::TestWithParam<Card> {};

TEST_P(WindowUnderLoad, NoClickAndNoSuccessfulRunIsLost) {
    GuiDrive drive("");
    const CardOver card(GetParam(), drive.Root());
    if (!card.Error().empty())
        GTEST_SKIP() << card.Error();
    std::ofstream(drive.Root() / "ActionConfig", std::ios::binary)
        << ReadTestData("gui/rig-first.ActionConfig");
    // The window runs in a session of its own, as from another login or with sudo.
    std::string session = (std::filesystem::temp_directory_path() / "session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(session.data()), nullptr);
    DriverSession program(drive, {}, session);
    ASSERT_FALSE(program.State()["ended"].toBool());

    std::atomic<int> runsLost = 0;
    std::atomic<int> runsFailed = 0;
    // On the FUSE drivers a run may fail and say so, writing nothing: fusefat hands readers
    // zeros now and then, which the store may meet on every look. A missing file is no such
    // reason: the command line looks only under the lock, where no writer renames.
    std::atomic<int> runsRefusedHonestly = 0;
    const int rounds = Rounds();
    std::thread commandLine([&] {
        int expected = -1;
        for (int round = 0; round < rounds; ++round) {
            if (expected >= 0 && GeneralField(drive, 13) != expected)
                ++runsLost;
            const bool on = round % 2 == 0;
            const auto run =
                RunProgram({CLI_PATH, "set", on ? "auto-rotation=on" : "auto-rotation=off",
                            drive.Root().string()},
                           30s);
            if (run && run->status == 0)
                expected = on ? 2 : 1;
            else if (run &&
                     (run->err.find("kept changing between reads") != std::string::npos ||
                      run->err.find("is being written by another program") != std::string::npos))
                ++runsRefusedHonestly;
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
        ASSERT_EQ(program.Act(ntsc ? "click GeneralPage Ntsc" : "click GeneralPage Pal"), "ok");
        if (!program.State()["messageboxes"].toArray().isEmpty()) {
            ++boxes;
            ASSERT_EQ(program.Act("ok"), "ok");
        } else if (GeneralField(drive, 3) != (ntsc ? 2 : 1)) {
            ++clicksLost;
        }
    }
    commandLine.join();

    EXPECT_EQ(runsFailed, 0);
    if (!GetParam().fileSystem) {
        EXPECT_EQ(runsRefusedHonestly, 0);
    }
    EXPECT_EQ(runsLost, 0) << "a run's success was undone on the card";
    EXPECT_EQ(clicksLost, 0) << "a click the window took was undone on the card";
    EXPECT_EQ(boxes, 0) << "the window refused a click";
    std::error_code ignored;
    std::filesystem::remove_all(session, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, WindowUnderLoad,
    testing::Values(Card{"tmpfs", std::nullopt}, Card{"FAT16", CardFileSystem::Fat16},
                    Card{"FAT32", CardFileSystem::Fat32}, Card{"exFAT", CardFileSystem::ExFat}),
    [](const testing::TestParamInfo<Card>& info) { return std::string(info.param.name); });

} // namespace
