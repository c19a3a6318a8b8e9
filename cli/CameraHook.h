// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The environment variables that tell `watch --exec`'s command which camera was set up.
inline constexpr const char* hookFolderVariable = "ACTION_COMPANION_CAMERA";
inline constexpr const char* hookLabelVariable = "ACTION_COMPANION_LABEL";

// Runs `command` through /bin/sh for the camera at `folder`, named `label`, and waits for it
// to end; its input is /dev/null, its output and errors are the program's. Nothing when it
// ended with status 0, else what went wrong ("ended with status 3").
std::optional<std::string> RunCameraHook(const std::string& command,
                                         const std::filesystem::path& folder,
                                         const std::string& label);
