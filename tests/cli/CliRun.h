// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Cli.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// What the program sees around it in a test: the mounted cameras, the PC clock and the answer
// a terminal would give (nothing: no terminal).
struct CliWorld {
    std::vector<platform::MountedVolume> mounted;
    // No camera unless a test makes it one.
    std::filesystem::path workingDirectory = std::filesystem::temp_directory_path();
    std::optional<platform::TimeValue> now;
    std::optional<bool> terminalAnswer;
    std::vector<std::string> questions;
    // None unless a test gives one: presets are never read from the user's own folder.
    std::filesystem::path presetFolder;
    // Asked by `watch` between its looks; true ends it. None: the watch can't run.
    std::function<bool(int milliseconds)> waitForStop;
};

// Runs one command line in-process, as `action-companion-cli ARGS...` would.
inline CliResult RunInProcess(const std::vector<std::string>& args, CliWorld& world) {
    std::ostringstream out;
    std::ostringstream err;
    CliContext context{out,
                       err,
                       [&world] { return world.mounted; },
                       world.workingDirectory,
                       [&world] { return world.now ? *world.now : platform::CurrentTime(); },
                       [&world](const std::string& question) {
                           world.questions.push_back(question);
                           return world.terminalAnswer;
                       },
                       world.presetFolder,
                       world.waitForStop};
    const int status = RunCli(args, context);
    return {status, out.str(), err.str()};
}

inline CliResult RunInProcess(const std::vector<std::string>& args) {
    CliWorld world;
    return RunInProcess(args, world);
}

} // namespace clitest
