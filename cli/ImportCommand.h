// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Camera.h"
#include "cli/Cli.h"
#include "cli/CommandLine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// `import`: the footage of every camera's DCIM folder to the destination, each card read by a
// thread of its own, with progress; then, with --delete-after and only once asked, what was
// verified leaves the cards.
int RunImport(const Request& request, std::vector<Camera>& cameras, CliContext& context);

// The destination of a request: --to (relative to the working directory), else the settings
// file's, else the default, which is made when missing. Nothing, with the reason told, when
// the destination can't be had.
std::optional<std::filesystem::path> ImportDestination(const Request& request, CliContext& context);

// Imports one camera for `watch --import`, quietly; what it did, for the watch's line, or
// nothing when it failed (told on the error stream).
std::optional<std::string> ImportForWatch(const std::filesystem::path& folder,
                                          const std::string& label,
                                          const std::filesystem::path& destination,
                                          CliContext& context);
