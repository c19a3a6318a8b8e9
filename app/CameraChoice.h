// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraDiscovery.h"

#include <filesystem>
#include <optional>
#include <string>

struct CameraChoice {
    std::optional<std::filesystem::path> folder; // the camera to open; empty: the user quit
    std::string error;                           // set when the folder given is no camera
};

// Finds the camera to open (see platform::FindCamera); asks the user to pick one when several
// are mounted, and waits in the "Connect your camera" window when none is. Writes nothing.
CameraChoice ChooseCamera(const std::optional<std::filesystem::path>& givenFolder,
                          const std::filesystem::path& workingDirectory,
                          const platform::VolumeLister& volumes = platform::ListMountedVolumes);

// The same from a search already made, so that a folder looked at once is not looked at again.
CameraChoice ChooseCamera(platform::CameraSearch search,
                          const platform::VolumeLister& volumes = platform::ListMountedVolumes);
