// SPDX-License-Identifier: GPL-3.0-or-later
// A mounted volume that stopped answering (a network share whose server is gone) never holds up
// `list`, `--all` or the window's start: it is left out after a short look and named on standard
// error. Each case runs in a mount namespace of its own with empty /media, /run/media, /mnt and
// /tmp, so neither the machine's own cameras nor its other tests see or are seen by it, and the
// stalled volume goes with the namespace whatever happens.

#include "platform/MountTable.h"
#include "tests/support/Deadline.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifdef STALLED_FS_PATH

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int cannotRunHere = 77;
// The look at a volume gives up after about two seconds; under these counts as not waiting for
// it (a stalled volume used to hold the command line for ever, the window twice its stall).
constexpr auto notWaiting = 8s;
constexpr auto windowNotWaiting = 15s;

const fs::path stalledRoot = "/tmp/stalled";

bool mounted(const fs::path& root) {
    std::ifstream table("/proc/self/mountinfo");
    const std::vector<platform::MountEntry> entries = platform::parseMountTable(table);
    return std::any_of(entries.begin(), entries.end(),
                       [&root](const platform::MountEntry& entry) { return entry.point == root; });
}

// In a private mount namespace with the stalled file system at stalledRoot, runs `body`; its
// answer as an exit status (cannotRunHere when FUSE or mounting is not allowed here).
int withStalledVolume(const std::function<bool()>& body) {
    if (!fs::exists("/dev/fuse") || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return cannotRunHere;
    for (const char* place : {"/tmp", "/media", "/run/media", "/mnt"})
        if (fs::is_directory(place) && ::mount("tmpfs", place, "tmpfs", 0, "mode=1777") != 0)
            return cannotRunHere;
    ::setenv("HOME", "/tmp", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_directory(stalledRoot);
    const pid_t server = ::fork();
    if (server == 0) {
        ::execl(STALLED_FS_PATH, STALLED_FS_PATH, stalledRoot.c_str(), nullptr);
        ::_exit(127);
    }
    for (int tries = 0; tries < 100 && !mounted(stalledRoot); ++tries)
        std::this_thread::sleep_for(50ms);
    int result = cannotRunHere;
    if (mounted(stalledRoot))
        result = body() ? 0 : 1;
    // Killing the server fails every request still waiting on it; then the mount goes.
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    ::umount2(stalledRoot.c_str(), MNT_DETACH);
    return result;
}

void runCase(const std::function<bool()>& body) {
    const auto status = runWithin(60s, [&] { return withStalledVolume(body); });
    ASSERT_TRUE(status) << "the case hung";
    if (*status == cannotRunHere)
        GTEST_SKIP() << "no /dev/fuse, or mounting is not allowed here (needs root)";
    EXPECT_EQ(*status, 0) << "see the case's output above";
}

// The command ended soon, named the stalled volume on standard error and said `expected`.
bool endedSoonNamingIt(const std::optional<ProgramResult>& run, const std::string& expected) {
    if (!run) {
        std::cerr << "did not end within the deadline\n";
        return false;
    }
    const bool named = run->err.find(stalledRoot.string()) != std::string::npos;
    const bool said = (run->out + run->err).find(expected) != std::string::npos;
    if (run->took >= notWaiting || !named || !said)
        std::cerr << "took " << run->took.count() << " ms, out: " << run->out
                  << "err: " << run->err;
    return run->took < notWaiting && named && said;
}

TEST(StalledVolume, ListEndsSoonAndNamesIt) {
    runCase([] { return endedSoonNamingIt(runProgram({CLI_PATH, "list"}, 30s, "/"), ""); });
}

TEST(StalledVolume, ShowAllEndsSoonAndNamesIt) {
    runCase([] {
        return endedSoonNamingIt(runProgram({CLI_PATH, "show", "--all"}, 30s, "/"),
                                 "no camera is mounted");
    });
}

// The window starts on the one camera that answers, though the stalled volume holds one too.
TEST(StalledVolume, WindowStartsOnTheCameraThatAnswers) {
    runCase([] {
        std::ofstream("/mnt/ActionConfig", std::ios::binary)
            << "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\r\n";
        const pid_t program = ::fork();
        if (program == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (::chdir("/") != 0)
                ::_exit(126);
            ::execl(PROGRAM_PATH, PROGRAM_PATH, nullptr);
            ::_exit(127);
        }
        // Start-up writes the settings file once it has chosen its camera.
        const auto start = std::chrono::steady_clock::now();
        while (!fs::exists("/mnt/setting.ini") && std::chrono::steady_clock::now() - start < 30s)
            std::this_thread::sleep_for(20ms);
        const auto took = std::chrono::steady_clock::now() - start;
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        if (took >= windowNotWaiting)
            std::cerr << "the window's start took "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms\n";
        return took < windowNotWaiting;
    });
}

#else

TEST(StalledVolume, NeedsTheTestFileSystem) {
    GTEST_SKIP() << "built without libfuse3-dev: no stalled test file system";
}

#endif

} // namespace
