// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Camera.h"
#include "cli/Cli.h"
#include "cli/CommandLine.h"

#include <vector>

// The server, its signature or the image failed: nothing was written to any camera.
inline constexpr int ExitFirmwareFailed = 4;

// `firmware check` and `firmware update` on the cameras the request names.
int RunFirmware(const Request& request, std::vector<Camera>& cameras, CliContext& context);
