// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include "platform/ConfigFolder.h"

#include "cli/CameraNames.h"
#include "cli/Commands.h"
#include "cli/FirmwareCommands.h"
#include "cli/Help.h"
#include "cli/ImportCommand.h"

#include <ostream>

namespace {

// Carries a parsed command line to the function that does the work and returns its exit status.
// RunCli parses first, then tries the commands that pick their own cameras or need none; for the
// rest FindTargets settles the cameras before a second switch hands them on. An empty result
// steers RunCli in two ways: from RunWithoutTargets it means go on, from FindTargets it means stop
// with the status already set. Refusals are written to context.err with the program's name in
// front.
constexpr const char* programName = "action-companion-cli";

// The commands that find their cameras themselves, or need none.
std::optional<int> RunWithoutTargets(const Request& request, CliContext& context) {
    switch (request.command) {
    case Command::Help:
        context.out << HelpText(request.helpTopic).value_or(UsageText());
        return ExitSuccess;
    case Command::Version:
        context.out << programName << " " << ACTION_COMPANION_VERSION << "\n";
        return ExitSuccess;
    case Command::List:
        return RunList(request, context);
    case Command::Keys:
        return RunKeys(request, context);
    case Command::Copy:
        return RunCopy(request, context);
    case Command::Diff:
        return RunDiff(request, context);
    case Command::PresetList:
    case Command::PresetShow:
    case Command::PresetDelete:
    case Command::PresetApply:
        return RunPresetFileCommand(request, context);
    case Command::Watch:
        return RunWatch(request, context);
    default:
        return std::nullopt;
    }
}

} // namespace

// Named cameras win: the search for mounted ones runs only when none was named. `status` is
// written only when nothing is returned, so the caller reads it in that case alone.
std::optional<std::vector<Camera>> FindTargets(const Request& request, CliContext& context,
                                               int& status) {
    std::vector<Camera> cameras;
    for (const std::string& name : request.cameras) {
        auto folder = CameraFolderNamed(name, context);
        if (const auto* ambiguous = std::get_if<std::string>(&folder)) {
            status = ReportUsageError(*ambiguous, context);
            return std::nullopt;
        }
        // Camera just keeps the folder here, so a missing one shows only when a command loads or
        // writes it.
        cameras.emplace_back(std::get<std::filesystem::path>(std::move(folder)));
    }
    if (!cameras.empty())
        return cameras;

    // The window's own search: the working directory when it is a camera, else the one mounted.
    platform::CameraSearch search;
    if (request.all)
        search.cameras = platform::MountedCameras(context.volumes);
    else
        search = platform::FindCamera(std::nullopt, context.workingDirectory, context.volumes);
    // --all with nothing mounted ends here too. Finding no camera is a camera failure (2), while
    // finding too many below is a usage error (1).
    if (search.cameras.empty()) {
        context.err << programName << ": no camera is mounted; plug one in or name its folder\n";
        status = ExitCameraFailed;
        return std::nullopt;
    }
    if (search.outcome == platform::CameraSearch::Outcome::Several) {
        context.err << programName << ": " << search.cameras.size()
                    << " cameras are mounted; name their folders or give --all\n";
        status = ExitUsage;
        return std::nullopt;
    }
    for (const platform::MountedVolume& camera : search.cameras)
        cameras.emplace_back(camera.root);
    return cameras;
}

int ReportCameraFailure(const Camera& camera, CliContext& context) {
    context.err << programName << ": " << camera.Folder().string() << ": " << camera.Error()
                << "\n";
    return ExitCameraFailed;
}

int ReportUsageError(const std::string& message, CliContext& context) {
    context.err << programName << ": " << message << "\n";
    return ExitUsage;
}

std::filesystem::path DefaultPresetFolder() {
    const std::filesystem::path folder = platform::ProgramConfigFolder();
    // An unknown folder stays empty; appending to it would give the relative path "presets", which
    // depends on the working directory.
    return folder.empty() ? folder : folder / "presets";
}

int RunCli(const std::vector<std::string>& args, CliContext& context) {
    const auto parsed = ParseCommandLine(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        context.err << programName << ": " << usage->message << "\n" << TryHelpLine(usage->command);
        return ExitUsage;
    }
    const Request& request = std::get<Request>(parsed);
    // The test is whether there is a value, not what it is: a status of 0 ends the run here as
    // well.
    if (const auto status = RunWithoutTargets(request, context))
        return *status;

    int status = ExitSuccess;
    auto cameras = FindTargets(request, context, status);
    if (!cameras)
        return status;
    switch (request.command) {
    case Command::Show:
        return RunShow(request, *cameras, context);
    case Command::Get:
        return RunGet(request, *cameras, context);
    case Command::Set:
    case Command::Language:
        return RunSet(request, *cameras, context);
    case Command::PresetSave:
        return RunPresetSave(request, *cameras, context);
    case Command::ClockSync:
    case Command::ClockSet:
        return RunClock(request, *cameras, context);
    case Command::FirmwareCheck:
    case Command::FirmwareUpdate:
        return RunFirmware(request, *cameras, context);
    case Command::Import:
        return RunImport(request, *cameras, context);
    default:
        // Whatever neither switch names arrives here, so a command added without its own case
        // would go to RunResetOrFormat.
        return RunResetOrFormat(request, *cameras, context);
    }
}
