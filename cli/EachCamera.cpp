// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EachCamera.h"

#include <exception>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// One camera's output and status, kept apart so that parallel jobs don't share a stream.
struct CameraRun {
    std::ostringstream out;
    std::ostringstream err;
    int status = ExitSuccess;
};

void RunOne(Camera& camera, const CliContext& context, const CameraJob& job, CameraRun& run) {
    // Everything but the two streams comes from the shared context, so in a parallel run several
    // jobs may use `confirm` and the other callbacks at once.
    CliContext own{run.out,
                   run.err,
                   context.volumes,
                   context.workingDirectory,
                   context.now,
                   context.confirm,
                   context.presetFolder,
                   context.waitForStop,
                   context.progressOnTerminal};
    try {
        run.status = job(camera, own);
    } catch (const std::exception& error) {
        // A thread may not let an exception escape; the camera is reported like any failure.
        run.err << "action-companion-cli: " << camera.Folder().string() << ": " << error.what()
                << "\n";
        run.status = ExitCameraFailed;
    }
}

} // namespace

int RunOnEachCamera(std::vector<Camera>& cameras, CliContext& context, const CameraJob& job,
                    bool parallel) {
    // Sized before any thread starts and not resized later, since the threads write into its
    // elements by reference.
    std::vector<CameraRun> runs(cameras.size());
    if (parallel && cameras.size() > 1) {
        // Leaving this block destroys the jthreads, which joins them, so the results below are
        // complete when read.
        std::vector<std::jthread> threads;
        threads.reserve(cameras.size());
        for (std::size_t i = 0; i < cameras.size(); ++i)
            threads.emplace_back([&, i] { RunOne(cameras[i], context, job, runs[i]); });
    } else {
        for (std::size_t i = 0; i < cameras.size(); ++i)
            RunOne(cameras[i], context, job, runs[i]);
    }
    int status = ExitSuccess;
    for (const CameraRun& run : runs) {
        context.out << run.out.str();
        context.err << run.err.str();
        // Later failures replace earlier ones: 4, 0, 5 gives 5.
        if (run.status != ExitSuccess)
            status = run.status;
    }
    return status;
}
