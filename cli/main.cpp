// action-companion-cli: the camera's settings, clock, reset and card format from a shell, on
// one camera or on every mounted camera at once (see docs/cli.md).

#include "cli/Cli.h"

#include <iostream>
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

} // namespace

int main(int argc, char** argv) {
    std::error_code ignored;
    CliContext context{std::cout,
                       std::cerr,
                       platform::listMountedVolumes,
                       std::filesystem::current_path(ignored),
                       platform::currentTime,
                       AskOnTerminal,
                       ::isatty(STDERR_FILENO) != 0};
    return RunCli(std::vector<std::string>(argv + 1, argv + argc), context);
}
