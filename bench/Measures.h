// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/Table.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Setup {
    std::filesystem::path root;
    std::vector<std::string> environment;
    int runs = 5;
    int importMiBPerCard = 64; // the footage on each card of the import benchmark
};

struct FirstPaint {
    double ms = 0;              // from the start of the command to its first paint
    long peakKiB = 0;           // its largest resident set
    long flushes = 0;           // the flushes the program made before it painted
    long unneededLibraries = 0; // libraries mapped at the paint that no first paint needs
};

// Runs `command` in `folder` with the setup's environment and `extraEnvironment` until its first
// paint.
FirstPaint FirstPaintOf(const Setup& setup, const std::vector<std::string>& command,
                        const std::filesystem::path& folder,
                        const std::vector<std::string>& extraEnvironment = {});

// Runs `program` and `floor` `runs` times each, alternating which goes first.
Pair Paired(int runs, const std::function<double()>& program, const std::function<double()>& floor);

} // namespace bench
