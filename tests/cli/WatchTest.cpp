// SPDX-License-Identifier: GPL-3.0-or-later
// `watch`: cameras that appear are set up, one line each; those there before are left alone
// unless asked; SIGINT and SIGTERM end it with status 0.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

constexpr platform::TimeValue aSummerMorning = 1'500'000'000; // 2017-07-14 04:40:00 in Berlin

void CopyFixture(const std::string& fixture, const fs::path& folder) {
    std::ofstream(folder / "ActionConfig", std::ios::binary)
        << ReadTestData(fs::path("gui") / fixture);
}

std::string Config(const fs::path& folder) {
    std::ifstream in(folder / "ActionConfig", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real mount table, narrowed to the folders of this test: a camera of the machine's own
// is never touched, whatever is plugged in while the test runs.
platform::VolumeLister MountsUnder(const fs::path& folder) {
    return [folder] {
        std::vector<platform::MountedVolume> ours;
        for (platform::MountedVolume& volume : platform::ListMountedVolumes())
            if (volume.root.string().starts_with(folder.string() + "/"))
                ours.push_back(std::move(volume));
        return ours;
    };
}

TEST(Watch, SetsUpACameraMountedWhileItWaitsAndLeavesTheOneMountedBefore) {
    GuiDrive test("");
    const fs::path before = test.Runtime() / "before";
    const fs::path plugged = test.Runtime() / "plugged";
    PrivateMount first = PrivateMount::Tmpfs(before, 256);
    if (!first.Mounted())
        GTEST_SKIP() << "can't mount a drive here: " << first.Error();
    CopyFixture("rig-first.ActionConfig", before);
    const std::string untouched = Config(before);

    CliWorld world;
    world.now = aSummerMorning;
    world.presetFolder = test.Runtime() / "presets";
    fs::create_directories(world.presetFolder);
    std::ofstream(world.presetFolder / "tv") << "tv-type=NTSC\n";
    std::optional<PrivateMount> second;
    int looks = 0;
    world.waitForStop = [&](int) {
        // After the first look the camera is plugged in; after the second the user stops.
        if (++looks == 2) {
            second.emplace(PrivateMount::Tmpfs(plugged, 256));
            CopyFixture("rig-first.ActionConfig", plugged);
        }
        return looks == 3;
    };
    std::ostringstream out;
    std::ostringstream err;
    CliContext context{out,
                       err,
                       MountsUnder(test.Runtime()),
                       fs::temp_directory_path(),
                       [] { return aSummerMorning; },
                       nullptr,
                       world.presetFolder,
                       world.waitForStop};

    const int status = RunCli({"watch", "--sync-clock", "--apply", "tv"}, context);

    ASSERT_TRUE(second && second->Mounted()) << (second ? second->Error() : "");
    EXPECT_EQ(status, 0) << err.str();
    // A tmpfs has no label of its own: the camera is named after its mount folder.
    EXPECT_EQ(out.str(), plugged.string() +
                             " (plugged): clock set to 2017-07-14 04:40:00 (CEST, UTC+02:00), "
                             "preset \"tv\" applied\n");
    EXPECT_EQ(Record(Config(plugged), 1, 3), "[1,3,2,1,1,1,14,7,47,4,40,0,1,1,]");
    EXPECT_EQ(Config(before), untouched);
}

// The watch's decisions on a mount table the test changes between looks.
TEST(Watch, NowTakesTheMountedCamerasAndAReplugIsNewAgain) {
    GuiDrive a("rig-first.ActionConfig");
    GuiDrive b("rig-first.ActionConfig");
    CliWorld world;
    world.now = aSummerMorning;
    world.mounted = {{a.Root(), "A"}};
    int looks = 0;
    world.waitForStop = [&](int) {
        switch (++looks) {
        case 2: // A is unplugged, B is plugged in
            world.mounted = {{b.Root(), "B"}};
            break;
        case 3: // A comes back
            world.mounted = {{a.Root(), "A"}, {b.Root(), "B"}};
            break;
        default:
            break;
        }
        return looks == 4;
    };

    const auto result = RunInProcess({"watch", "--now"}, world);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, a.Root().string() + " (A): mounted\n" + b.Root().string() +
                              " (B): mounted\n" + a.Root().string() + " (A): mounted\n");
    EXPECT_NE(result.err.find("Watching for cameras"), std::string::npos);
}

// The hook learns each camera from its environment, after the camera's line; one that fails is
// named on standard error and the watch goes on.
TEST(Watch, ExecRunsACommandForEachCameraSetUp) {
    GuiDrive a("rig-first.ActionConfig");
    GuiDrive b("rig-first.ActionConfig");
    const fs::path seen = a.Runtime() / "seen";
    const std::string record = "printf '%s|%s\\n' \"$ACTION_COMPANION_CAMERA\" "
                               "\"$ACTION_COMPANION_LABEL\" >>'" +
                               seen.string() + "'";
    struct Case {
        std::string hook;
        std::string seen; // what the hook wrote
        std::string err;  // a line standard error holds
    };
    const std::string lineOfA = a.Root().string() + "|A 'one'\n";
    const std::string lineOfB = b.Root().string() + "|B\n";
    for (const Case& c : {Case{record, lineOfA + lineOfB, "Watching"},
                          Case{record + "; exit 3", lineOfA + lineOfB,
                               a.Root().string() + " (A 'one'): the --exec command ended with "
                                                   "status 3\n"}}) {
        fs::remove(seen);
        CliWorld world;
        world.mounted = {{a.Root(), "A 'one'"}, {b.Root(), "B"}};
        int looks = 0;
        world.waitForStop = [&](int) { return ++looks == 2; }; // stopped after one look

        const auto result = RunInProcess({"watch", "--now", "--exec", c.hook}, world);

        EXPECT_EQ(result.status, 0) << c.hook;
        EXPECT_EQ(result.out, a.Root().string() + " (A 'one'): mounted\n" + b.Root().string() +
                                  " (B): mounted\n");
        std::ifstream written(seen);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), c.seen) << c.hook;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

TEST(Watch, ABadPresetIsRefusedBeforeItWaits) {
    GuiDrive test("");
    CliWorld world;
    world.presetFolder = test.Runtime();
    std::ofstream(test.Runtime() / "bad") << "tv-type=SECAM\n";
    bool waited = false;
    world.waitForStop = [&](int) { return waited = true; };

    const auto result = RunInProcess({"watch", "--apply", "bad"}, world);

    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("line 1"), std::string::npos) << result.err;
    EXPECT_FALSE(waited);
}

// The program itself, stopped as a shell or a service manager stops it.
class WatchStopped : public testing::TestWithParam<int> {};

TEST_P(WatchStopped, EndsWithStatusZero) {
    GuiDrive test("");
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        // No preset, no --now: it only reports cameras plugged in, and writes nothing.
        ::setenv("XDG_CONFIG_HOME", test.Runtime().c_str(), 1);
        ::execl(CLI_PATH, CLI_PATH, "watch", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errPipe[1]);
    // Stopped once it says it watches, which it says after it took the signals as requests.
    std::string said;
    pollfd readable{errPipe[0], POLLIN, 0};
    while (said.find("Watching") == std::string::npos && ::poll(&readable, 1, 20'000) > 0) {
        char buffer[256];
        const ssize_t got = ::read(errPipe[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::kill(child, GetParam());
    int raw = 0;
    ::waitpid(child, &raw, 0);
    ::close(errPipe[0]);

    EXPECT_NE(said.find("Watching for cameras"), std::string::npos) << said;
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, WatchStopped, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

} // namespace
