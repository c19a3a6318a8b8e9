// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Child processes of the benchmark, timed from just before they are started.
namespace bench {

long long MonotonicNanoseconds();

struct Finished {
    int status = -1;         // exit status, -1 when the child did not exit normally
    long long startNs = 0;   // CLOCK_MONOTONIC just before the start
    long long elapsedNs = 0; // from the start until it was reaped
    long peakKiB = 0;        // its largest resident set
    std::string output;      // its standard output
};

// Runs `command` in `folder` (empty: here) with `extraEnvironment` ("NAME=value") added, and
// waits for its end.
Finished RunToEnd(const std::vector<std::string>& command, const std::string& folder = {},
                  const std::vector<std::string>& extraEnvironment = {});

// A child that takes lines on its standard input and answers one line each.
class Conversation {
public:
    Conversation(const std::vector<std::string>& command,
                 const std::vector<std::string>& extraEnvironment);
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    std::string Ask(const std::string& line);
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string pending;
};

// Voluntary context switches of every thread of `pid` so far: each is a time a thread went to
// sleep and was woken again. Switches forced by other load on the machine are not counted.
long long ContextSwitches(pid_t pid);

} // namespace bench
