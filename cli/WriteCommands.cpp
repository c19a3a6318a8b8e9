// SPDX-License-Identifier: GPL-3.0-or-later
// `set`, `language`, `clock`, `reset` and `format`: each camera is checked, written as the
// window's matching control writes it, and read back.

#include "cli/ClockText.h"
#include "cli/Commands.h"
#include "cli/SettingRecords.h"
#include "config/CFileClass.h"
#include "config/ClockRecord.h"
#include "config/RecordOperations.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"

#include <functional>
#include <ostream>

namespace fs = std::filesystem;

namespace {

constexpr int settingsTemplateResource = 282;

// Loads, checks and writes one camera; `write` reports what it did on `out`.
int WriteCamera(Camera& camera, CliContext& context,
                const std::function<void(Camera&, std::ostream&)>& write) {
    if (!camera.Load() || !camera.CheckWritable())
        return ReportCameraFailure(camera, context);
    if (!camera.Change([&] { write(camera, context.out); }))
        return ReportCameraFailure(camera, context);
    return ExitSuccess;
}

int WriteEach(std::vector<Camera>& cameras, CliContext& context,
              const std::function<void(Camera&, std::ostream&)>& write) {
    int status = ExitSuccess;
    for (Camera& camera : cameras)
        if (WriteCamera(camera, context, write) != ExitSuccess)
            status = ExitCameraFailed;
    return status;
}

// The program's own language choice on that drive, as the window's start-up and then its
// language list make it: "setting.ini" (from its template when missing), the language files
// written out when they are missing, and the chosen name.
void ChooseProgramLanguage(const fs::path& folder, const std::string& name) {
    SetWorkFolder((folder / "").string());
    SetSettingFilePath((folder / "setting.ini").string());
    std::error_code ignored;
    if (!fs::exists(SettingFilePath(), ignored))
        WriteResourceFile(settingsTemplateResource, SettingFilePath());
    platform::setHiddenAttribute(SettingFilePath());
    InitLanguage("");
    InitLanguage(name);
}

void WriteAssignments(const Request& request, Camera& camera, std::ostream& out) {
    for (const Assignment& assignment : request.assignments) {
        const SettingKey& setting = *assignment.setting;
        const std::string value = ValueName(setting, assignment.number);
        const bool changed = WriteSetting(camera.Store(), setting, assignment.number);
        if (setting.key == LanguageKey)
            ChooseProgramLanguage(camera.Folder(), value);
        out << camera.Folder().string() << ": " << setting.key << (changed ? "=" : " already ")
            << value << "\n";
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

void WriteClock(const ClockToWrite& clock, Camera& camera, std::ostream& out) {
    GeneralSettings settings;
    platform::TimeValue unused = 0;
    try {
        ReadClock(camera.Store(), settings, unused, unused);
    } catch (const platform::TimeConversionError&) {
        // The general fields are read before the old clock; a clock that was unreadable is
        // exactly what this replaces.
    }
    WriteClockFromTimes(settings, camera.Store(), clock.time, clock.date);

    const auto day = platform::breakDownLocalTime(clock.date);
    const auto moment = platform::breakDownLocalTime(clock.time);
    if (day && moment) {
        platform::LocalTimeFields written = *day;
        written.hour = moment->hour;
        written.minute = moment->minute;
        written.second = moment->second;
        out << camera.Folder().string() << ": clock set to " << ClockText(written) << " ("
            << platform::localZoneName(clock.time) << ")\n";
    }
}

} // namespace

int RunSet(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    return WriteEach(cameras, context, [&request](Camera& camera, std::ostream& out) {
        WriteAssignments(request, camera, out);
    });
}

int RunClock(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    // One moment for every camera, so that a rig's clocks agree to the second.
    const ClockToWrite clock = ClockOfRequest(request, context);
    const int status = WriteEach(cameras, context, [&clock](Camera& camera, std::ostream& out) {
        WriteClock(clock, camera, out);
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
    return WriteEach(cameras, context, [format](Camera& camera, std::ostream& out) {
        if (format) {
            WriteFormatRecord(camera.Store());
            out << camera.Folder().string() << ": card format requested\n";
        } else {
            ResetAllRecords(camera.Store());
            out << camera.Folder().string() << ": every setting reset, the clock kept\n";
        }
    });
}
