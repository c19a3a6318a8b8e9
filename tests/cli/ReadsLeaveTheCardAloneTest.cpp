// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that only reads leaves the card as it was: no file on it is opened for writing,
// renamed or changed, not even its timestamp, on a whole card and on one missing any record.

#include "platform/FileCalls.h"
#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// Notes, through the program's file layer, every open for writing and every rename of a path
// on the card; the real calls come back at the end of scope.
class CardWrites {
public:
    explicit CardWrites(fs::path card) : card(std::move(card)) {
        auto& calls = platform::CurrentFileCalls();
        calls.open = [this, real = calls.open](const char* path, int flags, mode_t mode) {
            if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0)
                Note(std::string("open ") + path);
            return real(path, flags, mode);
        };
        calls.rename = [this, real = calls.rename](const char* from, const char* to,
                                                   unsigned int flags) {
            Note(std::string("rename ") + from + " to " + to);
            return real(from, to, flags);
        };
    }
    ~CardWrites() { platform::RestoreFileCalls(); }
    CardWrites(const CardWrites&) = delete;
    CardWrites& operator=(const CardWrites&) = delete;

    std::vector<std::string> Seen() const {
        const std::lock_guard lock(mutex);
        return seen;
    }

private:
    void Note(const std::string& call) {
        if (call.find(card.string()) == std::string::npos)
            return;
        const std::lock_guard lock(mutex);
        seen.push_back(call);
    }

    fs::path card;
    mutable std::mutex mutex;
    std::vector<std::string> seen;
};

// Each entry of the folder with its bytes and its modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        entries[fs::relative(entry.path(), folder).string()] = {bytes, entry.last_write_time()};
    }
    return entries;
}

struct Card {
    const char* name;
    std::string missing; // the start of the record line left out; empty: a whole card
};

struct ReadCommand {
    const char* name;
    // The camera folder stands in for "CAM", a second camera for "OTHER".
    std::vector<std::string> args;
};

std::ostream& operator<<(std::ostream& out, const ReadCommand& command) {
    return out << command.name;
}

const Card cards[] = {
    {"Whole", ""},
    {"NoPhotoRecord", "[1,1,"},
    {"NoVideoRecord", "[1,2,"},
    {"NoClockRecord", "[1,3,"},
    {"NoVersionRecord", "[2,"},
};

const ReadCommand commands[] = {
    {"List", {"list"}},
    {"ListJson", {"list", "--json"}},
    {"Show", {"show", "CAM"}},
    {"ShowJson", {"show", "--json", "CAM"}},
    {"Get", {"get", "interval", "CAM"}},
    {"GetClock", {"get", "clock", "CAM"}},
    {"Keys", {"keys"}},
    {"Diff", {"diff", "CAM", "OTHER"}},
    // Fails at the network, after the card has been read.
    {"FirmwareCheck", {"firmware", "check", "--server", "http://127.0.0.1:9", "CAM"}},
    {"PresetShow", {"preset", "show", "night"}},
    {"Watch", {"watch", "--now"}},
};

// The card's own bytes: the camera's records without the one this card lacks.
std::string CardBytes(const Card& card) {
    const std::string whole = ReadTestData("gui/rig-first.ActionConfig");
    if (card.missing.empty())
        return whole;
    const std::size_t start = whole.find(card.missing);
    return whole.substr(0, start) + whole.substr(whole.find('\n', start) + 1);
}

using CardAndCommand = std::tuple<Card, ReadCommand>;

class ReadsLeaveTheCardAlone : public testing::TestWithParam<CardAndCommand> {};

TEST_P(ReadsLeaveTheCardAlone, NothingOpenedForWritingNothingChanged) {
    const auto& [card, command] = GetParam();
    GuiDrive camera("");
    GuiDrive other("rig-second.ActionConfig");
    std::ofstream(camera.Root() / "ActionConfig", std::ios::binary) << CardBytes(card);
    CliWorld world;
    world.mounted = {{camera.Root(), "CAM"}};
    world.presetFolder = camera.Runtime() / "presets";
    fs::create_directories(world.presetFolder);
    std::ofstream(world.presetFolder / "night") << "photo-mode=time-lapse\ninterval=10\n";
    // The watch looks once, then ends.
    world.waitForStop = [](int milliseconds) { return milliseconds > 0; };
    std::vector<std::string> args;
    for (const std::string& arg : command.args)
        args.push_back(arg == "CAM"     ? camera.Root().string()
                       : arg == "OTHER" ? other.Root().string()
                                        : arg);
    // A later write would show in the timestamps even on a coarse clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto before = Snapshot(camera.Root());

    clitest::CliResult result;
    std::vector<std::string> writes;
    {
        const CardWrites seam(camera.Root());
        result = RunInProcess(args, world);
        writes = seam.Seen();
    }

    EXPECT_EQ(writes, std::vector<std::string>{}) << result.out << result.err;
    EXPECT_TRUE(Snapshot(camera.Root()) == before) << "the card changed";
    EXPECT_FALSE(result.out.empty() && result.err.empty()) << "the command said nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryReadOnEveryCard, ReadsLeaveTheCardAlone,
                         testing::Combine(testing::ValuesIn(cards), testing::ValuesIn(commands)),
                         [](const testing::TestParamInfo<CardAndCommand>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
