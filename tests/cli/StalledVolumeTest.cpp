// SPDX-License-Identifier: GPL-3.0-or-later
// A mounted volume that stopped answering (a network share whose server is gone) never holds up
// `list`, `--all` or the window's start: it is left out after a short look and named on standard
// error. Each case runs in a mount namespace of its own with empty /media, /run/media, /mnt,
// /dev/shm and /tmp, so neither the machine's own cameras nor its other tests (a tmpfs camera
// under /dev/shm among them) see or are seen by it, and the stalled volume goes with the
// namespace whatever happens.

#include "tests/support/Deadline.h"
#include "tests/support/EventWait.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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
#include <iostream>
#include <string>
#include <utility>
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

// However loaded the machine, the file system's server mounts it well within this; a mount that
// has not come by then is a fault, not a reason to skip.
constexpr auto mountDeadline = 60s;

bool IsInside(const fs::path& path, const fs::path& place) {
    return std::mismatch(place.begin(), place.end(), path.begin(), path.end()).first == place.end();
}

// In a private mount namespace with the stalled file system at stalledRoot, runs `body`; its
// answer as an exit status (cannotRunHere when FUSE or mounting is not allowed here).
int WithStalledVolume(const std::function<bool()>& body) {
    if (!fs::exists("/dev/fuse") || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return cannotRunHere;
    // A build tree in one of the emptied places (a clone under /tmp) would hide the programs
    // run here: their folders are held open and bound back once the place is emptied.
    std::vector<std::pair<fs::path, int>> programFolders;
    for (const char* program : {STALLED_FS_PATH, CLI_PATH, PROGRAM_PATH}) {
        const fs::path folder = fs::path(program).parent_path();
        programFolders.emplace_back(folder, ::open(folder.c_str(), O_PATH | O_DIRECTORY));
    }
    for (const char* place : {"/tmp", "/media", "/run/media", "/mnt", "/dev/shm"}) {
        if (!fs::is_directory(place))
            continue;
        if (::mount("tmpfs", place, "tmpfs", 0, "mode=1777") != 0)
            return cannotRunHere;
        for (const auto& [folder, held] : programFolders) {
            if (held < 0 || !IsInside(folder, place))
                continue;
            fs::create_directories(folder);
            const std::string source = "/proc/self/fd/" + std::to_string(held);
            if (::mount(source.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return cannotRunHere;
        }
    }
    for (const auto& [folder, held] : programFolders)
        if (held >= 0)
            ::close(held);
    ::setenv("HOME", "/tmp", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_directory(stalledRoot);
    const pid_t server = ::fork();
    if (server == 0) {
        ::execl(STALLED_FS_PATH, STALLED_FS_PATH, stalledRoot.c_str(), nullptr);
        ::_exit(127);
    }
    const std::string notMounted = WaitForMount(stalledRoot, server, mountDeadline);
    if (!notMounted.empty())
        std::cerr << "the stalled file system was not mounted: " << notMounted << '\n';
    const bool passed = notMounted.empty() && body();
    // Killing the server fails every request still waiting on it; then the mount goes.
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    ::umount2(stalledRoot.c_str(), MNT_DETACH);
    return passed ? 0 : 1;
}

void RunCase(const std::function<bool()>& body) {
    const auto status = RunWithin(mountDeadline + 60s, [&] { return WithStalledVolume(body); });
    ASSERT_TRUE(status) << "the case hung";
    if (*status == cannotRunHere)
        GTEST_SKIP() << "no /dev/fuse, or mounting is not allowed here (needs root)";
    EXPECT_EQ(*status, 0) << "see the case's output above";
}

// The command ended soon, named the stalled volume on standard error and said `expected`.
bool EndedSoonNamingIt(const std::optional<ProgramResult>& run, const std::string& expected) {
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
    RunCase([] { return EndedSoonNamingIt(RunProgram({CLI_PATH, "list"}, 30s, "/"), ""); });
}

TEST(StalledVolume, ShowAllEndsSoonAndNamesIt) {
    RunCase([] {
        return EndedSoonNamingIt(RunProgram({CLI_PATH, "show", "--all"}, 30s, "/"),
                                 "no camera is mounted");
    });
}

// The window starts on the one camera that answers, though the stalled volume holds one too.
TEST(StalledVolume, WindowStartsOnTheCameraThatAnswers) {
    RunCase([] {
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
        const std::string notWritten = WaitForFile("/mnt/setting.ini", program, 30s);
        const auto took = std::chrono::steady_clock::now() - start;
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        if (!notWritten.empty())
            std::cerr << notWritten << '\n';
        if (took >= windowNotWaiting)
            std::cerr << "the window's start took "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms\n";
        return notWritten.empty() && took < windowNotWaiting;
    });
}

#else

TEST(StalledVolume, NeedsTheTestFileSystem) {
    GTEST_SKIP() << "built without libfuse3-dev: no stalled test file system";
}

#endif

} // namespace
