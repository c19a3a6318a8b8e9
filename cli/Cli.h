// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraDiscovery.h"
#include "platform/LocalTime.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 1;
inline constexpr int ExitCameraFailed = 2;
// `diff`: the cameras do not all hold the same settings.
inline constexpr int ExitDiffer = 3;
// Stopped by Ctrl+C (or SIGTERM) before the work was done, as shells report a SIGINT.
inline constexpr int ExitInterrupted = 130;

// What the command line program takes from its surroundings, so tests can stand in for each.
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    platform::VolumeLister volumes;
    // Without folders or --all, the working directory is the camera when it holds one.
    std::filesystem::path workingDirectory;
    std::function<platform::TimeValue()> now;
    // Asks a yes-or-no question on the terminal; nothing when there is no terminal to ask on.
    std::function<std::optional<bool>(const std::string& question)> confirm;
    // Where presets are kept: $XDG_CONFIG_HOME/action-companion/presets by default.
    std::filesystem::path presetFolder = {};
    // Waits up to `milliseconds` (0: just looks); true once the user asked to stop (SIGINT or
    // SIGTERM), which ends `watch`.
    std::function<bool(int milliseconds)> waitForStop = {};
    // Progress may rewrite one line of the error stream: it is a terminal.
    bool progressOnTerminal = false;
};

// The preset folder of the XDG base directory rules: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; empty when neither is known.
std::filesystem::path DefaultPresetFolder();

// Runs one command line (the arguments after the program name) and returns the exit status:
// 0 done, 1 usage error (nothing written), 2 a camera could not be read or written, 3 `diff`
// found differences.
int RunCli(const std::vector<std::string>& args, CliContext& context);
