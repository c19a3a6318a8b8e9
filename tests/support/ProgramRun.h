// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1; // the exit status; -1 when a signal ended it
    std::string out;
    std::string err;
    std::chrono::milliseconds took{0};
};

// Runs `argv` (the program first) from `workingDirectory` with standard input closed, collecting
// what it writes. Nothing when it has not ended within `deadline`: it is killed then, with every
// process it started.
std::optional<ProgramResult> RunProgram(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds deadline,
                                        const std::filesystem::path& workingDirectory = {});
