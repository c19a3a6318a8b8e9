// SPDX-License-Identifier: GPL-3.0-or-later
// `watch`: sets up each camera as it is plugged in, until the user stops it.

#include "cli/CameraHook.h"
#include "cli/Commands.h"
#include "cli/EachCamera.h"
#include "cli/ImportCommand.h"

#include <ostream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int lookPeriodMs = 1000;

struct WatchJob {
    bool syncClock;
    std::string presetName;
    std::optional<std::vector<Assignment>> preset;
    std::optional<fs::path> importTo; // `--import`: where each camera's footage goes
    std::string hook;                 // run for each camera set up, after its line; empty for none
};

// What was done, after the camera's folder: "clock set to ... (CET, UTC+01:00)".
std::string ClockPart(const std::string& printed, const std::string& folder) {
    std::string part = printed.substr(std::min(printed.size(), folder.size() + 2));
    while (!part.empty() && part.back() == '\n')
        part.pop_back();
    return part;
}

std::string NamedFolder(const std::string& folder, const std::string& label) {
    return folder + (label.empty() ? "" : " (" + label + ")");
}

// Sets up one camera that appeared and prints one line for it; a failure is that line instead,
// on the error stream.
int SetUp(Camera& camera, const std::string& label, const WatchJob& job, CliContext& context) {
    const std::string folder = camera.Folder().string();
    std::vector<std::string> parts;
    std::ostringstream quiet;
    CliContext own{quiet,       context.err,     context.volumes,      context.workingDirectory,
                   context.now, context.confirm, context.presetFolder, context.waitForStop};
    std::vector<Camera> one;
    one.emplace_back(camera.Folder());
    if (job.syncClock) {
        if (SyncClocks(one, own) != ExitSuccess)
            return ExitCameraFailed;
        parts.push_back(ClockPart(quiet.str(), folder));
    }
    if (job.preset) {
        if (WriteSettings(*job.preset, one, own) != ExitSuccess)
            return ExitCameraFailed;
        parts.push_back("preset \"" + job.presetName + "\" applied");
    }
    if (job.importTo) {
        const auto imported = ImportForWatch(camera.Folder(), label, *job.importTo, context);
        if (!imported)
            return ExitCameraFailed;
        parts.push_back(*imported);
    }
    if (parts.empty())
        parts.push_back("mounted");
    context.out << NamedFolder(folder, label) << ":";
    for (std::size_t i = 0; i < parts.size(); ++i)
        context.out << (i == 0 ? " " : ", ") << parts[i];
    context.out << "\n";
    return ExitSuccess;
}

std::set<fs::path> Roots(const std::vector<platform::MountedVolume>& cameras) {
    std::set<fs::path> roots;
    for (const platform::MountedVolume& camera : cameras)
        roots.insert(camera.root.lexically_normal());
    return roots;
}

} // namespace

int RunWatch(const Request& request, CliContext& context) {
    WatchJob job{request.syncClock, request.preset, std::nullopt, std::nullopt, request.exec};
    if (request.import) {
        job.importTo = ImportDestination(request, context);
        if (!job.importTo)
            return ExitCameraFailed;
    }
    if (!request.preset.empty()) {
        job.preset = ReadPreset(request.preset, context);
        if (!job.preset)
            return ExitUsage;
    }
    if (!context.waitForStop)
        return ReportUsageError("watch can't be stopped here", context);

    // Cameras mounted before the watch are left alone unless asked for.
    std::set<fs::path> known;
    if (!request.now)
        known = Roots(platform::MountedCameras(context.volumes));
    if (context.waitForStop(0))
        return ExitSuccess;
    context.err << "Watching for cameras; Ctrl+C ends.\n" << std::flush;

    do {
        const std::vector<platform::MountedVolume> mounted =
            platform::MountedCameras(context.volumes);
        std::vector<Camera> fresh;
        std::vector<std::string> labels;
        for (const platform::MountedVolume& camera : mounted)
            if (!known.contains(camera.root.lexically_normal())) {
                fresh.emplace_back(camera.root);
                labels.push_back(camera.label);
            }
        // A camera unplugged and plugged in again is new again.
        known = Roots(mounted);
        if (fresh.empty())
            continue;
        std::vector<char> setUp(fresh.size(), 0); // one element per thread: not vector<bool>
        RunOnEachCamera(fresh, context, [&](Camera& camera, CliContext& own) {
            const auto index = static_cast<std::size_t>(&camera - fresh.data());
            const int status = SetUp(camera, labels[index], job, own);
            setUp[index] = status == ExitSuccess ? 1 : 0;
            return status;
        });
        context.out << std::flush;
        for (std::size_t index = 0; index < fresh.size() && !job.hook.empty(); ++index) {
            const auto problem = setUp[index]
                                     ? RunCameraHook(job.hook, fresh[index].Folder(), labels[index])
                                     : std::nullopt;
            if (problem)
                context.err << NamedFolder(fresh[index].Folder().string(), labels[index])
                            << ": the --exec command " << *problem << "\n"
                            << std::flush;
        }
    } while (!context.waitForStop(lookPeriodMs));
    return ExitSuccess;
}
