// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Processes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts children with posix_spawn and reads them through pipes, either to their end in RunToEnd
// or line by line in Conversation. Both use Start, which puts the pipe ends in place of the
// standard streams and closes the parent's ends in the child. The parent closes the child's ends
// after the start, because a read reports the end of the stream only once no process holds the
// write end.
extern char** environ;

namespace bench {
namespace {

// The pointers lead into the given strings, which must outlive the result and stay unchanged; the
// null at the end tells posix_spawn where the array stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> all;
    for (char** entry = environ; *entry; ++entry)
        all.emplace_back(*entry);
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// Starts `command` with its standard input and output on the given pipe ends (-1: inherited).
pid_t Start(std::vector<std::string> command, const std::string& folder,
            const std::vector<std::string>& extraEnvironment, int input, int output,
            const std::vector<int>& toClose) {
    std::vector<std::string> environment = Environment(extraEnvironment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // The child carries out the actions in the order they were added, so the standard streams are
    // in place before these ends close.
    for (const int fd : toClose)
        posix_spawn_file_actions_addclose(&actions, fd);
    // The folder changes before the program is loaded, so a relative path in command[0] is looked
    // up from `folder`.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    auto arguments = Pointers(command);
    auto variables = Pointers(environment);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message is made from that and not from
    // errno.
    const int failed =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), variables.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(failed));
    return pid;
}

} // namespace

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Finished RunToEnd(const std::vector<std::string>& command, const std::string& folder,
                  const std::vector<std::string>& extraEnvironment) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("no pipe");
    Finished finished;
    finished.startNs = MonotonicNanoseconds();
    const pid_t pid = Start(command, folder, extraEnvironment, -1, out[1], {out[0]});
    ::close(out[1]);
    char buffer[4096];
    // The output is drained before the wait below, since a child that fills the pipe would block
    // and never end.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        finished.output.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the resource use together with the status, so the peak belongs to this run and
    // not to earlier children.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    finished.elapsedNs = MonotonicNanoseconds() - finished.startNs;
    finished.peakKiB = usage.ru_maxrss;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

Conversation::Conversation(const std::vector<std::string>& command,
                           const std::vector<std::string>& extraEnvironment) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        throw std::runtime_error("no pipe");
    pid = Start(command, {}, extraEnvironment, in[0], out[1], {in[1], out[0]});
    ::close(in[0]);
    ::close(out[1]);
    toChild = in[1];
    fromChild = out[0];
}

// SIGKILL ends a child that does not stop when its input closes, and waitpid then reaps it. Until
// that call the pid stays reserved, so the kill cannot hit another process even if the child has
// already ended.
Conversation::~Conversation() {
    ::close(toChild);
    ::close(fromChild);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Gives an empty string when the write fails or the child's output ends, which looks the same as
// an empty answer. A read may bring more than one line: from "ok\n5\n" this call returns "ok" and
// leaves "5\n" in pending for the next.
std::string Conversation::Ask(const std::string& line) {
    const std::string sent = line + "\n";
    if (::write(toChild, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
        return {};
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            std::string answer = pending.substr(0, end);
            pending.erase(0, end + 1);
            return answer;
        }
        char buffer[4096];
        const ssize_t got = ::read(fromChild, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        pending.append(buffer, static_cast<size_t>(got));
    }
}

long long ContextSwitches(pid_t pid) {
    long long total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code given, a process that has already gone yields an empty range, and so a
    // total of 0, instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        // The name must stand at the start of the line, or the "nonvoluntary_ctxt_switches:" line
        // would be added too.
        while (std::getline(status, line))
            if (line.starts_with("voluntary_ctxt_switches:"))
                total += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    return total;
}

} // namespace bench
