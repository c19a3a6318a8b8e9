// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Camera.h"
#include "cli/Cli.h"
#include "cli/CommandLine.h"

class ActionConfigFile;

#include <optional>
#include <string>
#include <vector>

// The commands, each on the cameras the request names; each returns the exit status.
int RunList(const Request& request, CliContext& context);
int RunShow(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunGet(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunKeys(const Request& request, CliContext& context);
int RunSet(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunCopy(const Request& request, CliContext& context);
int RunDiff(const Request& request, CliContext& context);
int RunClock(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunResetOrFormat(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunPresetSave(const Request& request, std::vector<Camera>& cameras, CliContext& context);
// `preset list`, `show`, `delete` and `apply`, which reads its preset before it looks for cameras.
int RunPresetFileCommand(const Request& request, CliContext& context);
// The checked settings of a preset; nothing, with the reason told, when it is missing,
// unreadable or has a line that is not a known KEY=VALUE.
std::optional<std::vector<Assignment>> ReadPreset(const std::string& name, CliContext& context);
int RunWatch(const Request& request, CliContext& context);

// How a writer reports: `dryRun` writes nothing anywhere and prints what it would change;
// without `verbose` a setting a camera already holds is not named; `json` prints one document.
struct WriteOptions {
    bool dryRun = false;
    bool verbose = false;
    bool json = false;
};
WriteOptions WriteOptionsOf(const Request& request);

// Writes the settings to every camera, as `set` does: each camera on a thread of its own, one
// save each.
int WriteSettings(const std::vector<Assignment>& settings, std::vector<Camera>& cameras,
                  CliContext& context, const WriteOptions& options = {});

// Writes this PC's time, taken once, into every camera's clock, as `clock sync` does but without
// its closing reminder.
int SyncClocks(std::vector<Camera>& cameras, CliContext& context);

// The cameras a request works on: its folders; else with --all every mounted camera; else the
// window's choice. Nothing, with `status` set and the reason told, when there is none.
std::optional<std::vector<Camera>> FindTargets(const Request& request, CliContext& context,
                                               int& status);

// The camera clock as `show` writes it, or "unknown (d,m,y,h,m,s)" with fields 7 to 12 when no
// time value can hold it.
std::string ClockDescription(const ActionConfigFile& store);

// Tells the user why a camera failed and gives the exit status for it.
int ReportCameraFailure(const Camera& camera, CliContext& context);

// Tells the user of a usage problem found past the command line (a preset, a camera count).
int ReportUsageError(const std::string& message, CliContext& context);
