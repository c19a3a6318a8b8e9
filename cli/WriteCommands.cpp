// SPDX-License-Identifier: GPL-3.0-or-later
// `set`, `language`, `clock`, `reset` and `format`: each camera is checked, written as the
// window's matching control writes it under the camera's write lock, and read back. What a
// command did is printed only once it is on the card.

#include "cli/ClockText.h"
#include "cli/Commands.h"
#include "cli/EachCamera.h"
#include "cli/JsonValues.h"
#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "config/SettingRecords.h"
#include "i18n/LanguageFiles.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Writes the records of one camera's file as it is now; reports what it did on `report`.
using CameraWrite =
    std::function<void(ActionConfigFile& store, const fs::path& folder, std::ostream& report)>;

constexpr std::string_view dryRunMark = "(dry run) ";

// A copy of a camera's file in a private temporary folder, removed with it.
struct ScratchFile {
    fs::path folder;
    fs::path file;
    ~ScratchFile() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// A file off the card holding `bytes`, the camera's file as the command read it: the card is
// not read a second time for the copy.
std::unique_ptr<ScratchFile> ScratchCopy(const std::string& bytes) {
    std::string pattern = (fs::temp_directory_path() / "action-companion-dry-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return nullptr;
    auto scratch = std::make_unique<ScratchFile>();
    scratch->folder = pattern;
    scratch->file = scratch->folder / "ActionConfig.dry-run";
    std::ofstream out(scratch->file, std::ios::binary);
    out << bytes;
    out.close();
    return out ? std::move(scratch) : nullptr;
}

// Checks and writes one camera; its report goes to `out` once the change is on the card. A dry
// run makes the change on a copy of the file read for it, which is never saved, and marks each
// line of its report.
int WriteCamera(Camera& camera, CliContext& context, const CameraWrite& write,
                const WriteOptions& options, std::ostream& out) {
    std::ostringstream report;
    if (options.dryRun) {
        if (!camera.Load() || !camera.CheckWritable())
            return ReportCameraFailure(camera, context);
        // The store writes each change through to its file: the change goes to a copy.
        const auto copy = ScratchCopy(camera.Store().CardText());
        if (!copy)
            return ReportUsageError("no temporary folder for the dry run", context);
        {
            ActionConfigFile unsaved(copy->file);
            write(unsaved, camera.Folder(), report);
        }
        std::istringstream lines(report.str());
        for (std::string line; std::getline(lines, line);)
            out << (options.json ? "" : dryRunMark) << line << (options.json ? "" : "\n");
        return ExitSuccess;
    }
    const bool written = camera.Update([&](ActionConfigFile& store) {
        report.str("");
        write(store, camera.Folder(), report);
    });
    if (!written)
        return ReportCameraFailure(camera, context);
    out << report.str();
    return ExitSuccess;
}

int WriteEach(std::vector<Camera>& cameras, CliContext& context, const CameraWrite& write,
              const WriteOptions& options) {
    return RunOnEachCamera(cameras, context, [&](Camera& camera, CliContext& own) {
        return WriteCamera(camera, own, write, options, own.out);
    });
}

// Writes the settings and reports them: a line per setting changed (and, verbose, per setting
// the camera already held), or one JSON object for the camera.
void WriteAssignments(const std::vector<Assignment>& settings, ActionConfigFile& store,
                      const fs::path& folder, std::ostream& out, const WriteOptions& options) {
    QJsonObject changedJson, heldJson;
    bool anyChanged = false;
    for (const Assignment& assignment : settings) {
        const SettingKey& setting = *assignment.setting;
        const std::string value = ValueName(setting, assignment.number);
        const bool changed = WriteSetting(store, setting, assignment.number);
        anyChanged = anyChanged || changed;
        // The program's language of the reset state is the language it shows.
        if (setting.key == LanguageKey && !options.dryRun)
            WriteLanguageChoiceOn(folder,
                                  ValueName(setting, ShownNumber(setting, assignment.number)));
        (changed ? changedJson : heldJson).insert(JsonText(setting.key), JsonText(value));
        if (!options.json && (changed || options.verbose))
            out << folder.string() << ": " << setting.key << (changed ? "=" : " already ") << value
                << "\n";
    }
    if (options.json)
        PrintJsonLine({{"folder", JsonText(folder.string())},
                       {"changed", changedJson},
                       {"unchanged", heldJson}},
                      out);
    else if (!anyChanged && !options.verbose)
        out << folder.string() << ": nothing to change\n";
}

struct ClockToWrite {
    platform::TimeValue date; // gives day, month and year
    platform::TimeValue time; // gives hour, minute and second
};

ClockToWrite ClockOfRequest(const Request& request, CliContext& context) {
    if (request.command == Command::ClockSync) {
        const platform::TimeValue now = context.now();
        return {now, now};
    }
    platform::LocalTimeFields midnight = request.clock;
    midnight.hour = midnight.minute = midnight.second = 0;
    return {platform::MakeLocalTime(midnight), platform::MakeLocalTime(request.clock)};
}

void WriteClock(const ClockToWrite& clock, ActionConfigFile& store, const fs::path& folder,
                std::ostream& out) {
    SetClock(store, clock.time, clock.date);

    const auto day = platform::BreakDownLocalTime(clock.date);
    const auto moment = platform::BreakDownLocalTime(clock.time);
    if (day && moment) {
        platform::LocalTimeFields written = *day;
        written.hour = moment->hour;
        written.minute = moment->minute;
        written.second = moment->second;
        out << folder.string() << ": clock set to " << ClockText(written) << " ("
            << platform::LocalZoneName(clock.time) << ")\n";
    }
}

} // namespace

WriteOptions WriteOptionsOf(const Request& request) {
    return {request.dryRun, request.verbose, request.json};
}

int WriteSettings(const std::vector<Assignment>& settings, std::vector<Camera>& cameras,
                  CliContext& context, const WriteOptions& options) {
    const CameraWrite write = [&](ActionConfigFile& store, const fs::path& folder,
                                  std::ostream& out) {
        WriteAssignments(settings, store, folder, out, options);
    };
    if (!options.json)
        return WriteEach(cameras, context, write, options);
    // One document: each camera's object in the cameras' order, those that failed left out.
    std::vector<std::ostringstream> entries(cameras.size());
    const int status = RunOnEachCamera(cameras, context, [&](Camera& camera, CliContext& own) {
        const auto index = static_cast<std::size_t>(&camera - cameras.data());
        return WriteCamera(camera, own, write, options, entries[index]);
    });
    QJsonArray written;
    for (const std::ostringstream& entry : entries)
        if (!entry.str().empty())
            written.append(
                QJsonDocument::fromJson(QByteArray::fromStdString(entry.str())).object());
    PrintJsonLine({{"dryRun", options.dryRun}, {"cameras", written}}, context.out);
    return status;
}

int RunSet(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    return WriteSettings(request.assignments, cameras, context, WriteOptionsOf(request));
}

// Says why no camera can take `clock`; true when one can.
bool ClockCanBeHeld(const ClockToWrite& clock, CliContext& context) {
    const auto refused = RefusedClock(clock.time, clock.date);
    if (refused)
        context.err << "action-companion-cli: " << *refused << "\n";
    return !refused;
}

int SyncClocks(std::vector<Camera>& cameras, CliContext& context) {
    const platform::TimeValue now = context.now();
    const ClockToWrite clock{now, now};
    if (!ClockCanBeHeld(clock, context))
        return ExitCameraFailed;
    return WriteEach(cameras, context,
                     [&clock](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
                         WriteClock(clock, store, folder, out);
                     },
                     {});
}

int RunClock(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    // One moment for every camera, so that a rig's clocks agree to the second.
    const ClockToWrite clock = ClockOfRequest(request, context);
    if (!ClockCanBeHeld(clock, context))
        return ExitCameraFailed;
    const int status = WriteEach(
        cameras, context,
        [&clock](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
            WriteClock(clock, store, folder, out);
        },
        WriteOptionsOf(request));
    if (!request.dryRun)
        context.out << "Unplug each camera so that its new clock takes effect.\n";
    return status;
}

int RunResetOrFormat(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    const bool format = request.command == Command::Format;
    // A dry run changes nothing, so there is nothing to confirm.
    if (!request.yes && !request.dryRun) {
        std::string folders;
        for (const Camera& camera : cameras)
            folders += (folders.empty() ? "" : ", ") + camera.Folder().string();
        const std::string question =
            format ? "Ask the camera at " + folders + " to format its card, erasing every file?"
                   : "Reset every setting of " + folders + " to the camera's defaults?";
        const auto answer = context.confirm(question);
        if (!answer) {
            context.err << "action-companion-cli: " << (format ? "format" : "reset")
                        << " asks first: give --yes, or run it on a terminal\n";
            return ExitUsage;
        }
        if (!*answer) {
            context.err << "action-companion-cli: nothing was changed\n";
            return ExitUsage;
        }
    }
    return WriteEach(
        cameras, context,
        [format](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
            if (format) {
                WriteFormatRecord(store);
                out << folder.string() << ": card format requested\n";
            } else {
                ResetAllRecords(store);
                out << folder.string() << ": every setting reset, the clock kept\n";
            }
        },
        WriteOptionsOf(request));
}
