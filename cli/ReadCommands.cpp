// SPDX-License-Identifier: GPL-3.0-or-later
// `show` and `list`: they read the cameras and never write them, not even a missing record.

#include "cli/ClockText.h"
#include "cli/Commands.h"
#include "cli/JsonValues.h"
#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "config/SettingRecords.h"

#include <QJsonArray>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// Pairs each key with its readable value, in table order. The clock is added by hand at the end
// because it is put together from several fields of a record and has no entry in the table. Both
// forms of `show` use this list.
std::vector<std::pair<std::string, std::string>> Settings(const ActionConfigFile& store) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const SettingKey& setting : SettingKeys())
        settings.emplace_back(setting.key, ValueName(setting, HeldSettingNumber(store, setting)));
    settings.emplace_back("clock", ClockDescription(store));
    return settings;
}

// The values are the same readable names as in the text form, not the stored numbers. QJsonObject
// keeps its keys sorted, so the table's order is lost here.
QJsonObject JsonSettings(const std::string& folder, const ActionConfigFile& store) {
    QJsonObject settings;
    for (const auto& [key, value] : Settings(store))
        settings.insert(JsonText(key), JsonText(value));
    return {{"folder", JsonText(folder)}, {"settings", settings}};
}

// A camera file without a version record gives empty texts, so `list` still prints its row, with
// those columns empty.
VersionTexts Firmware(const ActionConfigFile& store) {
    const std::string* line = store.FindRecord(versionRecord.group, versionRecord.item);
    return line ? VersionTextsOf(*line) : VersionTexts{};
}

// Free space as a person reads it, in powers of 1000 as card makers count: "3.2 GB"; "?" when
// the file system does not say.
std::string FreeSpaceText(std::int64_t bytes) {
    if (bytes < 0)
        return "?";
    constexpr std::array<const char*, 5> units{"B", "kB", "MB", "GB", "TB"};
    double amount = static_cast<double>(bytes);
    std::size_t unit = 0;
    // 3,200,000,000 is divided three times and becomes 3.2 with unit 3, "GB". The second condition
    // stops at "TB", so larger amounts keep growing in that unit instead of running off the array.
    while (amount >= 1000 && unit + 1 < units.size()) {
        amount /= 1000;
        ++unit;
    }
    char text[32];
    // Plain bytes are whole numbers and get no decimal: 500 gives "500 B", 1500 gives "1.5 kB".
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", amount, units[unit]);
    return text;
}

} // namespace

// Gives the camera's clock as local time, or its raw fields when they form no time. An empty
// result and a TimeConversionError both end in the raw form, so a bad clock never stops `show`,
// `list` or `get`.
std::string ClockDescription(const ActionConfigFile& store) {
    const RecordValues values = HeldRecordValues(store, generalRecord);
    try {
        if (const auto local = platform::BreakDownLocalTime(ClockOf(values)))
            return ClockText(*local);
    } catch (const platform::TimeConversionError&) {
    }
    std::string fields;
    // Fields are counted from 1 and the array from 0, so fields 7 to 12 are values[6] to
    // values[11]. Six zeros would read "unknown (0,0,0,0,0,0)".
    for (std::size_t field = 7; field <= 12; ++field)
        fields += (fields.empty() ? "" : ",") + std::to_string(values[field - 1]);
    return "unknown (" + fields + ")";
}

// A camera that can't be loaded is reported and skipped while the others are still shown. Its
// status is kept to the end, as a later success does not reset it.
int RunShow(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    int status = ExitSuccess;
    bool first = true;
    QJsonArray shown;
    for (Camera& camera : cameras) {
        if (!camera.Load()) {
            status = ReportCameraFailure(camera, context);
            continue;
        }
        const std::string folder = camera.Folder().string();
        // JSON is gathered and printed once after the loop, so the output is one document even
        // when several cameras are shown.
        if (request.json) {
            shown.append(JsonSettings(folder, camera.Store()));
        } else {
            context.out << (first ? "" : "\n") << "camera: " << folder << "\n";
            for (const auto& [key, value] : Settings(camera.Store()))
                context.out << key << ": " << value << "\n";
        }
        // Reached only for a camera that was shown, so a failed first camera causes no blank line
        // at the top.
        first = false;
    }
    if (request.json)
        PrintJsonLine({{"cameras", shown}}, context.out);
    return status;
}

// Loads each mounted camera in turn and prints a row for it, or collects an object. With no camera
// mounted the text form is the header alone and the JSON form an empty array; both are a success.
int RunList(const Request& request, CliContext& context) {
    int status = ExitSuccess;
    QJsonArray listed;
    if (!request.json)
        context.out << "FOLDER\tLABEL\tFIRMWARE\tFILE\tCLOCK\tFREE\n";
    for (const platform::MountedVolume& mounted : platform::MountedCameras(context.volumes)) {
        Camera camera(mounted.root);
        if (!camera.Load()) {
            status = ReportCameraFailure(camera, context);
            continue;
        }
        const VersionTexts firmware = Firmware(camera.Store());
        const std::string clock = ClockDescription(camera.Store());
        const std::string folder = mounted.root.string();
        // A negative count means the free space is unknown: null in JSON, "?" in the text. JSON
        // carries the exact bytes, the text a rounded amount.
        if (request.json)
            listed.append(QJsonObject{
                {"folder", JsonText(folder)},
                {"label", JsonText(mounted.label)},
                {"firmware", QJsonObject{{"version", JsonText(firmware.version)},
                                         {"file", JsonText(firmware.fileName)}}},
                {"clock", JsonText(clock)},
                {"free", mounted.bytesFree < 0 ? QJsonValue(QJsonValue::Null)
                                               : QJsonValue(qint64{mounted.bytesFree})}});
        else
            context.out << folder << "\t" << mounted.label << "\t" << firmware.version << "\t"
                        << firmware.fileName << "\t" << clock << "\t"
                        << FreeSpaceText(mounted.bytesFree) << "\n";
    }
    if (request.json)
        PrintJsonLine({{"cameras", listed}}, context.out);
    return status;
}
