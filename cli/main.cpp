// SPDX-License-Identifier: GPL-3.0-or-later
// action-companion-cli: the camera's settings, clock, reset and card format from a shell, on
// one camera or on every mounted camera at once, presets and a watch that sets up each camera
// plugged in (see docs/cli.md).

#include "cli/Cli.h"

#include <csignal>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

std::optional<bool> AskOnTerminal(const std::string& question) {
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;
    std::cerr << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES";
}

// SIGINT and SIGTERM are blocked from the first call on (threads started later inherit that)
// and taken here as the request to stop, so a watch ends between cameras, never in a write.
bool WaitForStopSignal(int milliseconds) {
    static const sigset_t stops = [] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        return set;
    }();
    const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
    return sigtimedwait(&stops, nullptr, &wait) > 0;
}

} // namespace

int main(int argc, char** argv) {
    std::error_code ignored;
    CliContext context{std::cout,
                       std::cerr,
                       platform::ListMountedVolumes,
                       std::filesystem::current_path(ignored),
                       platform::CurrentTime,
                       AskOnTerminal,
                       DefaultPresetFolder(),
                       WaitForStopSignal,
                       ::isatty(STDERR_FILENO) != 0};
    return RunCli(std::vector<std::string>(argv + 1, argv + argc), context);
}
