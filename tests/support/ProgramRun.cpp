// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a program and gathers its two output streams under one deadline. `RunProgram` forks, then
// polls both pipes and lets `ReadInto` append what arrives, so a program that fills one pipe is
// not stuck while the other is awaited. `ReadInto` closes a finished pipe and sets its descriptor
// to -1, and the loop ends when both are -1. Only then is the exit status collected.
void ReadInto(int& fd, std::string& text) {
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    } else {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

std::optional<ProgramResult> RunProgram(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds deadline,
                                        const std::filesystem::path& workingDirectory) {
    int out[2];
    int err[2];
    // The copies `dup2` makes lose the close-on-exec flag, so the program keeps just its standard
    // streams and no stray write end holds a pipe open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return std::nullopt;
    // Filled before the fork, so the child has nothing to allocate. The strings belong to `argv`,
    // and `execv` needs the closing null.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    // The child leads a process group of its own, which lets the parent kill whatever it started
    // through the negative pid.
    if (child == 0) {
        ::setpgid(0, 0);
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
            ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProgramResult result;
    int outFd = out[0];
    int errFd = err[0];
    bool late = false;
    while (outFd >= 0 || errFd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            start + deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        // `poll` skips negative descriptors, so a finished stream can stay in the array.
        pollfd waits[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (::poll(waits, 2, static_cast<int>(left.count())) < 0)
            continue;
        // Any event counts, not just `POLLIN`: a hang-up must reach `ReadInto` too, or the pipe
        // would never be closed.
        if (outFd >= 0 && waits[0].revents != 0)
            ReadInto(outFd, result.out);
        if (errFd >= 0 && waits[1].revents != 0)
            ReadInto(errFd, result.err);
    }
    // A program can close its output and run on, so its end is checked every 10 ms against the
    // same deadline.
    int status = 0;
    while (!late && ::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > start + deadline)
            late = true;
        else
            ::usleep(10'000);
    }
    // The second `kill` covers a child that has not yet moved to its own group; the wait leaves no
    // zombie.
    if (late) {
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    for (const int fd : {outFd, errFd})
        if (fd >= 0)
            ::close(fd);
    if (late)
        return std::nullopt;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return result;
}
