// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/CardMounts.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct Owned {
    pid_t benchmark = -1;
    pid_t server = -1;
    std::filesystem::path folder;
};

// A stand-in benchmark in a child process: it owns a "server" (a child that only waits, as a
// FUSE process does) on a mount point in its run folder, then waits itself. `signal` 0 has it
// release everything as the end of a run does and exit.
Owned StartBenchmark(int signal) {
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t benchmark = ::fork();
    if (benchmark == 0) {
        namespace mounts = bench::card_mounts;
        mounts::ReleaseOnSignals();
        const std::filesystem::path folder = mounts::RunFolder();
        std::ofstream(folder / "read-backing.calls") << "lookups 1\n";
        const pid_t server = ::fork();
        if (server == 0) {
            // As the exec of a real server does, the run's handlers go.
            for (const int each : {SIGINT, SIGTERM, SIGHUP})
                ::signal(each, SIG_DFL);
            mounts::EndWithParent(::getppid());
            for (;;)
                ::pause();
        }
        mounts::Own(folder / "read-card", server);
        const std::string line = std::to_string(server) + " " + folder.string() + "\n";
        [[maybe_unused]] const ssize_t written = ::write(report[1], line.data(), line.size());
        if (signal == 0) {
            mounts::ReleaseAll();
            std::_Exit(0);
        }
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    Owned owned;
    owned.benchmark = benchmark;
    std::string line;
    char c = 0;
    while (::read(report[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(report[0]);
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return owned;
    owned.server = std::atoi(line.c_str());
    owned.folder = line.substr(blank + 1);
    return owned;
}

bool Alive(pid_t process) {
    return ::kill(process, 0) == 0 || errno != ESRCH;
}

class CardMountsTest : public testing::TestWithParam<int> {};

TEST_P(CardMountsTest, AnEndedRunLeavesNoServerAndNoFolder) {
    const int signal = GetParam();
    const Owned owned = StartBenchmark(signal);
    ASSERT_GT(owned.server, 0);
    ASSERT_TRUE(std::filesystem::exists(owned.folder / "read-backing.calls"));
    if (signal != 0)
        ::kill(owned.benchmark, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(owned.benchmark, &status, 0), owned.benchmark);
    if (signal == 0)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    else
        // The run still ends as the signal ends it, for whoever started it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The server was ended and reaped by the run: it is gone, not left to init.
    const bool serverAlive = Alive(owned.server);
    if (serverAlive)
        ::kill(owned.server, SIGKILL);
    EXPECT_FALSE(serverAlive);
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(owned.folder, error)) << owned.folder;
    std::filesystem::remove_all(owned.folder, error);
}

INSTANTIATE_TEST_SUITE_P(Ends, CardMountsTest, testing::Values(0, SIGINT, SIGTERM, SIGHUP));

TEST(CardMountsTest, EachRunHasItsOwnFolder) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        const std::string folder = bench::card_mounts::RunFolder().string();
        [[maybe_unused]] const ssize_t written = ::write(report[1], folder.data(), folder.size());
        std::_Exit(0);
    }
    ::close(report[1]);
    std::string otherFolder;
    char c = 0;
    while (::read(report[0], &c, 1) == 1)
        otherFolder += c;
    ::close(report[0]);
    ::waitpid(other, nullptr, 0);
    const std::filesystem::path mine = bench::card_mounts::RunFolder();
    EXPECT_TRUE(std::filesystem::is_directory(mine));
    EXPECT_NE(mine, std::filesystem::path(otherFolder));
    EXPECT_FALSE(otherFolder.empty());
    bench::card_mounts::ReleaseAll();
    EXPECT_FALSE(std::filesystem::exists(mine));
    std::error_code error;
    std::filesystem::remove_all(otherFolder, error);
}

} // namespace
