// SPDX-License-Identifier: GPL-3.0-or-later
// `set`, `language`, `clock`, `reset` and `format`: each camera is checked, written as the
// window's matching control writes it under the camera's write lock, and read back. What a
// command did is printed only once it is on the card.

#include "cli/ClockText.h"
#include "cli/Commands.h"
#include "cli/EachCamera.h"
#include "config/ActionConfigFile.h"
#include "config/ClockRecord.h"
#include "config/RecordOperations.h"
#include "config/SettingRecords.h"
#include "i18n/LanguageFiles.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Writes the records of one camera's file as it is now; reports what it did on `report`.
using CameraWrite =
    std::function<void(ActionConfigFile& store, const fs::path& folder, std::ostream& report)>;

// Checks and writes one camera; its report is printed once the change is on the card.
int WriteCamera(Camera& camera, CliContext& context, const CameraWrite& write) {
    std::ostringstream report;
    const bool written = camera.Update([&](ActionConfigFile& store) {
        report.str("");
        write(store, camera.Folder(), report);
    });
    if (!written)
        return ReportCameraFailure(camera, context);
    context.out << report.str();
    return ExitSuccess;
}

int WriteEach(std::vector<Camera>& cameras, CliContext& context, const CameraWrite& write) {
    return RunOnEachCamera(cameras, context, [&write](Camera& camera, CliContext& own) {
        return WriteCamera(camera, own, write);
    });
}

void WriteAssignments(const std::vector<Assignment>& settings, ActionConfigFile& store,
                      const fs::path& folder, std::ostream& out) {
    for (const Assignment& assignment : settings) {
        const SettingKey& setting = *assignment.setting;
        const std::string value = ValueName(setting, assignment.number);
        const bool changed = WriteSetting(store, setting, assignment.number);
        // The program's language of the reset state is the language it shows.
        if (setting.key == LanguageKey)
            WriteLanguageChoiceOn(folder,
                                  ValueName(setting, ShownNumber(setting, assignment.number)));
        out << folder.string() << ": " << setting.key << (changed ? "=" : " already ") << value
            << "\n";
    }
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
    return {platform::makeLocalTime(midnight), platform::makeLocalTime(request.clock)};
}

void WriteClock(const ClockToWrite& clock, ActionConfigFile& store, const fs::path& folder,
                std::ostream& out) {
    SetClock(store, clock.time, clock.date);

    const auto day = platform::breakDownLocalTime(clock.date);
    const auto moment = platform::breakDownLocalTime(clock.time);
    if (day && moment) {
        platform::LocalTimeFields written = *day;
        written.hour = moment->hour;
        written.minute = moment->minute;
        written.second = moment->second;
        out << folder.string() << ": clock set to " << ClockText(written) << " ("
            << platform::localZoneName(clock.time) << ")\n";
    }
}

} // namespace

int WriteSettings(const std::vector<Assignment>& settings, std::vector<Camera>& cameras,
                  CliContext& context) {
    return WriteEach(
        cameras, context,
        [&settings](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
            WriteAssignments(settings, store, folder, out);
        });
}

int RunSet(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    return WriteSettings(request.assignments, cameras, context);
}

int SyncClocks(std::vector<Camera>& cameras, CliContext& context) {
    const platform::TimeValue now = context.now();
    const ClockToWrite clock{now, now};
    return WriteEach(cameras, context,
                     [&clock](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
                         WriteClock(clock, store, folder, out);
                     });
}

int RunClock(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    // One moment for every camera, so that a rig's clocks agree to the second.
    const ClockToWrite clock = ClockOfRequest(request, context);
    const int status =
        WriteEach(cameras, context,
                  [&clock](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
                      WriteClock(clock, store, folder, out);
                  });
    context.out << "Unplug each camera so that its new clock takes effect.\n";
    return status;
}

int RunResetOrFormat(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    const bool format = request.command == Command::Format;
    if (!request.yes) {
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
    return WriteEach(cameras, context,
                     [format](ActionConfigFile& store, const fs::path& folder, std::ostream& out) {
                         if (format) {
                             WriteFormatRecord(store);
                             out << folder.string() << ": card format requested\n";
                         } else {
                             ResetAllRecords(store);
                             out << folder.string() << ": every setting reset, the clock kept\n";
                         }
                     });
}
