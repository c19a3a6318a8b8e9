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
    // Progress may rewrite one line of the error stream: it is a terminal.
    bool progressOnTerminal = false;
};

// Runs one command line (the arguments after the program name) and returns the exit status:
// 0 done, 1 usage error (nothing written), 2 a camera could not be read or written.
int RunCli(const std::vector<std::string>& args, CliContext& context);
