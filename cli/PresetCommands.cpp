// SPDX-License-Identifier: GPL-3.0-or-later
// `preset save|apply|list|show|delete`: settings kept on this PC, as files of KEY=VALUE lines.

#include "cli/Commands.h"
#include "cli/HeldAssignments.h"
#include "cli/PresetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Presets are a few lines; anything larger is no preset, and is not read whole.
constexpr std::uintmax_t largestPreset = 64 * 1024;

// Gives the path of the named preset, or nothing after reporting that there is no preset folder.
// The callers here turn nothing into ExitUsage without printing a second message. The file itself
// need not exist: saving uses the path to create it, while reading and deleting check for it
// themselves.
std::optional<fs::path> PresetPath(const std::string& name, CliContext& context) {
    if (context.presetFolder.empty()) {
        ReportUsageError("presets need a folder: neither XDG_CONFIG_HOME nor HOME is set", context);
        return std::nullopt;
    }
    return context.presetFolder / name;
}

// Writes the file through a temporary one beside it, so that a preset is never half written.
std::optional<std::string> WriteFileWhole(const fs::path& path, const std::string& text) {
    // A first save may come before the preset folder exists, so its missing parents are made as
    // well; a folder already there is no error.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        return "can't make " + path.parent_path().string() + ": " + error.message();
    // The temporary file shares the target's folder because rename replaces a file in one step
    // only within one file system. PresetNameProblem refuses names that start with ".", so a
    // temporary left by an interrupted save is not listed as a preset.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"));
    // mkstemp replaces the XXXXXX inside the string with the name it created, so `temporary` names
    // the real file from here on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return "can't write in " + path.parent_path().string() + ": " + std::strerror(errno);
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // preset's name on an empty file.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(fd) == 0;
    // Kept now because close may overwrite errno before the message is made.
    const int writeErrno = errno;
    ::close(fd);
    // Until the rename succeeds an older preset of this name is untouched, and on failure only the
    // temporary file is removed.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(written ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return "can't write " + path.string() + ": " + why;
    }
    return std::nullopt;
}

int ListPresets(CliContext& context) {
    std::error_code error;
    // No folder means no preset was saved yet: an empty list and success, not the usage error that
    // PresetPath reports.
    if (context.presetFolder.empty() || !fs::is_directory(context.presetFolder, error))
        return ExitSuccess;
    std::vector<std::string> names;
    // Files whose name could not be given to a preset, such as hidden ones, are passed over along
    // with folders.
    for (const fs::directory_entry& entry : fs::directory_iterator(context.presetFolder, error))
        if (entry.is_regular_file(error) && !PresetNameProblem(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    // A directory is read in no particular order; sorting makes the output the same each time.
    std::ranges::sort(names);
    for (const std::string& name : names)
        context.out << name << "\n";
    return ExitSuccess;
}

int DeletePreset(const std::string& name, CliContext& context) {
    const auto path = PresetPath(name, context);
    if (!path)
        return ExitUsage;
    std::error_code error;
    if (!fs::is_regular_file(*path, error))
        return ReportUsageError("no preset is named \"" + name + "\"", context);
    if (!fs::remove(*path, error))
        return ReportUsageError("can't delete preset \"" + name + "\": " + error.message(),
                                context);
    context.out << "preset \"" << name << "\" deleted\n";
    return ExitSuccess;
}

} // namespace

// Reads and checks a whole preset before a caller touches any camera. Nothing is returned for a
// missing, too large, unreadable or malformed preset, and the reason has then been reported, so
// callers only pick an exit status.
std::optional<std::vector<Assignment>> ReadPreset(const std::string& name, CliContext& context) {
    const auto path = PresetPath(name, context);
    if (!path)
        return std::nullopt;
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) {
        ReportUsageError("no preset is named \"" + name + "\" (in " +
                             context.presetFolder.string() + ")",
                         context);
        return std::nullopt;
    }
    // When the size can't be found, file_size gives the largest uintmax_t, so such a file is
    // refused here too.
    if (fs::file_size(*path, error) > largestPreset) {
        ReportUsageError("preset \"" + name + "\" is too large to be a preset", context);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that failed to open leaves the stream failed but not at its end, and `text` empty;
    // without this check it would be parsed as an empty preset.
    if (!in && !in.eof()) {
        ReportUsageError("can't read preset \"" + name + "\": " + std::strerror(errno), context);
        return std::nullopt;
    }
    auto parsed = ParsePreset(text);
    if (const auto* problem = std::get_if<PresetProblem>(&parsed)) {
        const std::string where =
            problem->line > 0 ? ", line " + std::to_string(problem->line) : std::string();
        ReportUsageError("preset \"" + name + "\"" + where + ": " + problem->message +
                             "; nothing was written",
                         context);
        return std::nullopt;
    }
    return std::get<std::vector<Assignment>>(std::move(parsed));
}

// Saves the first camera's settings, so `cameras` must not be empty. The file is written last: a
// camera that can't be loaded, or holds a value a preset can't, leaves an earlier preset of that
// name as it was.
int RunPresetSave(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    const auto path = PresetPath(request.preset, context);
    if (!path)
        return ExitUsage;
    Camera& camera = cameras.front();
    if (!camera.Load())
        return ReportCameraFailure(camera, context);
    const auto settings =
        HeldAssignments(camera, ", which a preset can't hold; no preset was saved", context);
    if (!settings)
        return ExitCameraFailed;
    const std::string text = PresetText(
        *settings, {"Action Companion preset, saved from " + camera.Folder().string(),
                    "KEY=VALUE lines; `action-companion-cli keys` lists keys and values."});
    if (const auto why = WriteFileWhole(*path, text)) {
        context.err << "action-companion-cli: " << *why << "\n";
        return ExitCameraFailed;
    }
    context.out << "preset \"" << request.preset << "\" saved from " << camera.Folder().string()
                << " (" << path->string() << ")\n";
    return ExitSuccess;
}

// Listing and deleting return before ReadPreset, so a preset that no longer parses can still be
// deleted. What remains is showing it or, for any other command, writing it to cameras.
int RunPresetFileCommand(const Request& request, CliContext& context) {
    switch (request.command) {
    case Command::PresetList:
        return ListPresets(context);
    case Command::PresetDelete:
        return DeletePreset(request.preset, context);
    default:
        break;
    }
    const auto settings = ReadPreset(request.preset, context);
    if (!settings)
        return ExitUsage;
    if (request.command == Command::PresetShow) {
        // The text is rebuilt from the parsed settings with no comment lines, so the comments in
        // the file are not shown.
        context.out << PresetText(*settings, {});
        return ExitSuccess;
    }
    // FindTargets sets `status` when it returns no cameras. It runs after the preset has been
    // parsed, so a bad preset ends the command before a camera is looked for.
    int status = ExitSuccess;
    auto cameras = FindTargets(request, context, status);
    if (!cameras)
        return status;
    return WriteSettings(*settings, *cameras, context, WriteOptionsOf(request));
}
