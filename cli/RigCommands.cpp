// SPDX-License-Identifier: GPL-3.0-or-later
// `get`, `keys`, `copy` and `diff`: one setting for scripts, the keys and values, and making a
// rig's cameras alike.

#include "cli/CameraNames.h"
#include "cli/Commands.h"
#include "cli/HeldAssignments.h"
#include "cli/JsonValues.h"
#include "config/ActionConfigFile.h"
#include "config/SettingRecords.h"

#include <QJsonArray>

#include <algorithm>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Compares folders by where they lead: weakly_canonical resolves links, "." and "..", and accepts
// a path whose last parts don't exist. Comparing the paths as typed would take two spellings of
// one camera for two cameras.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

// Column 0 of a row is the key and column i + 1 belongs to cameras[i], so the header has to follow
// the order of `cameras`. Without differences not even the header is printed.
void PrintDiffText(const std::vector<Camera>& cameras,
                   const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
    if (rows.empty())
        return;
    out << "KEY";
    for (const Camera& camera : cameras)
        out << "\t" << camera.Folder().string();
    out << "\n";
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            out << (column == 0 ? "" : "\t") << row[column];
        out << "\n";
    }
}

// Unlike the text form this prints in any case, with an empty "differences" when the cameras
// agree. The values of a row start at column 1 and line up with the "cameras" array.
void PrintDiffJson(const std::vector<Camera>& cameras,
                   const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
    QJsonArray folders;
    for (const Camera& camera : cameras)
        folders.append(JsonText(camera.Folder().string()));
    QJsonArray differences;
    for (const auto& row : rows) {
        QJsonArray values;
        for (std::size_t column = 1; column < row.size(); ++column)
            values.append(JsonText(row[column]));
        differences.append(QJsonObject{{"key", JsonText(row[0])}, {"values", values}});
    }
    PrintJsonLine({{"cameras", folders}, {"differences", differences}}, out);
}

} // namespace

// The value of KEY alone for one camera; with several (or --all) a FOLDER<tab>VALUE line each,
// in JSON an entry each. A camera that can't be read is named on the error stream.
int RunGet(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    // Decided by what was asked for, not by how many cameras could be read, so a script gets the
    // same line format when one of them fails.
    const bool eachNamed = request.all || cameras.size() > 1;
    int status = ExitSuccess;
    QJsonArray values;
    for (Camera& camera : cameras) {
        if (!camera.Load()) {
            status = ReportCameraFailure(camera, context);
            continue;
        }
        std::string value;
        // The clock has no entry in the setting table, so it is handled before the lookup.
        if (request.key == ClockKey) {
            value = ClockDescription(camera.Store());
        } else {
            // The key must already be known to be in the table: FindSettingKey gives nullptr for
            // any other, and the result is used unchecked.
            const SettingKey& setting = *FindSettingKey(request.key);
            value = ValueName(setting, HeldSettingNumber(camera.Store(), setting));
        }
        const std::string folder = camera.Folder().string();
        if (request.json)
            values.append(QJsonObject{{"folder", JsonText(folder)}, {"value", JsonText(value)}});
        else
            context.out << (eachNamed ? folder + "\t" : "") << value << "\n";
    }
    if (request.json)
        PrintJsonLine({{"key", JsonText(request.key)}, {"cameras", values}}, context.out);
    return status;
}

// Works from the setting table alone and needs no camera. In text each line is the key followed by
// its values, separated by tabs.
int RunKeys(const Request& request, CliContext& context) {
    QJsonArray keys;
    for (const SettingKey& setting : SettingKeys()) {
        if (request.json) {
            QJsonArray values;
            for (const SettingValue& value : setting.values)
                values.append(JsonText(value.name));
            keys.append(QJsonObject{{"key", JsonText(setting.key)}, {"values", values}});
        } else {
            context.out << setting.key;
            for (const SettingValue& value : setting.values)
                context.out << "\t" << value.name;
            context.out << "\n";
        }
    }
    if (request.json)
        PrintJsonLine({{"keys", keys}}, context.out);
    return ExitSuccess;
}

// Reads the source completely before any target is written. The steps are ordered so that an
// ambiguous name, an unreadable source or a value that can't be set ends the command with every
// camera unchanged.
int RunCopy(const Request& request, CliContext& context) {
    auto sourceFolder = CameraFolderNamed(request.from, context);
    // The result is either the source's folder or, as a string, the message saying why the name is
    // ambiguous.
    if (const auto* ambiguous = std::get_if<std::string>(&sourceFolder))
        return ReportUsageError(*ambiguous, context);
    Camera source(std::get<std::filesystem::path>(std::move(sourceFolder)));
    if (!source.Load())
        return ReportCameraFailure(source, context);
    // Naming the source among the targets is an error, found before the targets are looked up.
    for (const std::string& folder : request.cameras)
        if (SameFolder(folder, source.Folder()))
            return ReportUsageError(folder + " is the camera copied from; name only the others",
                                    context);

    int status = ExitSuccess;
    auto found = FindTargets(request, context, status);
    if (!found)
        return status;
    // When the targets weren't named one by one, the source may be among those found; it is
    // dropped here without a message. The others are moved out, so `found` is not used again.
    std::vector<Camera> targets;
    for (Camera& camera : *found)
        if (!SameFolder(camera.Folder(), source.Folder()))
            targets.push_back(std::move(camera));
    if (targets.empty()) {
        context.err << "action-companion-cli: no camera but " << source.Folder().string()
                    << " is mounted; there is nothing to copy onto\n";
        return ExitCameraFailed;
    }
    // Holds the source's settings on their own, so the writes below don't go back to its card.
    const auto settings =
        HeldAssignments(source, ", which no camera can be set to; nothing was written", context);
    if (!settings)
        return ExitCameraFailed;
    return WriteSettings(*settings, targets, context, WriteOptionsOf(request));
}

int RunDiff(const Request& request, CliContext& context) {
    // The request is const, so a copy carries the change: with no camera named, `diff` compares
    // all of them.
    Request every = request;
    every.all = request.cameras.empty();
    int status = ExitSuccess;
    auto found = FindTargets(every, context, status);
    if (!found)
        return status;
    std::vector<Camera> cameras;
    // Cameras that load keep their order, which becomes the order of the columns. One that fails
    // is left out, and the rest are still compared if at least two remain.
    for (Camera& camera : *found) {
        if (camera.Load())
            cameras.push_back(std::move(camera));
        else
            status = ReportCameraFailure(camera, context);
    }
    // If a camera failed to load, that failure has been reported and gives the exit status. The
    // usage error is for a single camera that loaded without trouble.
    if (cameras.size() < 2)
        return status != ExitSuccess
                   ? status
                   : ReportUsageError("diff compares two cameras or more; only " +
                                          cameras.front().Folder().string() + " was given",
                                      context);

    std::vector<std::vector<std::string>> rows;
    for (const SettingKey& setting : SettingKeys()) {
        std::vector<std::string> row{std::string(setting.key)};
        for (const Camera& camera : cameras)
            row.push_back(ValueName(setting, HeldSettingNumber(camera.Store(), setting)));
        // Looks for two neighbours that differ, starting after the key; if no neighbours differ,
        // all values are equal and the row is dropped. With values "on", "on", "off" the second
        // and third differ, so the row stays. Names are compared, not stored numbers.
        if (std::ranges::adjacent_find(row.begin() + 1, row.end(), std::not_equal_to{}) !=
            row.end())
            rows.push_back(std::move(row));
    }
    if (request.json)
        PrintDiffJson(cameras, rows, context.out);
    else
        PrintDiffText(cameras, rows, context.out);
    // A camera that couldn't be read outranks the comparison, so a script doesn't take a partial
    // result for a full one. Otherwise the status tells equal cameras from differing ones without
    // reading the output.
    if (status != ExitSuccess)
        return status;
    return rows.empty() ? ExitSuccess : ExitDiffer;
}
