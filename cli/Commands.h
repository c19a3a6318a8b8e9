// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Camera.h"
#include "cli/Cli.h"
#include "cli/CommandLine.h"

#include <vector>

// The commands, each on the cameras the request names; each returns the exit status.
int RunList(const Request& request, CliContext& context);
int RunShow(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunSet(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunClock(const Request& request, std::vector<Camera>& cameras, CliContext& context);
int RunResetOrFormat(const Request& request, std::vector<Camera>& cameras, CliContext& context);

// Tells the user why a camera failed and gives the exit status for it.
int ReportCameraFailure(const Camera& camera, CliContext& context);
