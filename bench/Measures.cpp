// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Measures.h"

#include "bench/Processes.h"

#include <cstdlib>
#include <stdexcept>

namespace bench {

// The child prints "paint " and a clock reading in nanoseconds, on the same monotonic clock as
// startNs: a start at 5000000000 and "paint 5120000000" give 120 ms. A failed exit or a missing
// mark throws, so a run without a paint yields no figure.
FirstPaint FirstPaintOf(const Setup& setup, const std::vector<std::string>& command,
                        const std::filesystem::path& folder,
                        const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment = setup.environment;
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    const Finished run = RunToEnd(command, folder.string(), environment);
    const auto mark = run.output.find("paint ");
    if (run.status != 0 || mark == std::string::npos)
        throw std::runtime_error(command[0] + " did not paint");
    FirstPaint paint;
    paint.ms = static_cast<double>(std::atoll(run.output.c_str() + mark + 6) - run.startNs) / 1e6;
    paint.peakKiB = run.peakKiB;
    // Optional in the output: without the word the count stays 0. The 8 skips the word and its
    // space.
    if (const auto flushes = run.output.find("flushes "); flushes != std::string::npos)
        paint.flushes = std::atol(run.output.c_str() + flushes + 8);
    if (const auto unneeded = run.output.find("unneeded "); unneeded != std::string::npos)
        paint.unneededLibraries = std::atol(run.output.c_str() + unneeded + 9);
    return paint;
}

Pair Paired(int runs, const std::function<double()>& program,
            const std::function<double()>& floor) {
    Pair pair;
    // With five runs the program leads in runs 0, 2 and 4 and the floor in 1 and 3. Entries at the
    // same index come from the same run.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            pair.program.push_back(program());
            pair.floor.push_back(floor());
        } else {
            pair.floor.push_back(floor());
            pair.program.push_back(program());
        }
    }
    return pair;
}

} // namespace bench
