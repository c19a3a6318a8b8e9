// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One mounted file system, or the folder of a camera found on one.
struct MountedVolume {
    std::filesystem::path root;
    std::string label;           // the volume label; may be empty
    std::int64_t bytesFree = -1; // free space for this user; -1 when unknown
    bool operator==(const MountedVolume&) const = default;
};

// Gives the mounted file systems. Tests put a list of their own folders in place of the
// system's.
using VolumeLister = std::function<std::vector<MountedVolume>()>;

// The system's mounted file systems that are ready to read.
std::vector<MountedVolume> listMountedVolumes();

// Label and free space of the file system holding `folder`, with `folder` as its root.
MountedVolume describeFolder(const std::filesystem::path& folder);

// The label of the volume mounted at `folder`; empty when it has none or `folder` is not where a
// volume is mounted.
std::string volumeLabel(const std::filesystem::path& folder);

// A camera is a folder holding the regular file "ActionConfig" (a folder of that name is not).
bool holdsCamera(const std::filesystem::path& folder);

// The volumes whose root holds a camera, each root once, ordered by label, then by folder: the
// same order whatever order the system mounted them in.
std::vector<MountedVolume> mountedCameras(const VolumeLister& volumes);

struct CameraSearch {
    enum class Outcome {
        Found,      // cameras holds the one camera to open
        NotACamera, // the folder given is no camera; error says why, naming the path
        Several,    // cameras holds every mounted camera, for the user to choose from
        None,       // nothing to open yet: wait for a camera to be mounted
    };
    Outcome outcome = Outcome::None;
    std::vector<MountedVolume> cameras;
    std::string error;
};

// Where the program finds its camera: the folder given on the command line (relative to the
// working directory); else the working directory when it is a camera, as when started from the
// card; else every mounted file system whose root is a camera.
CameraSearch findCamera(const std::optional<std::filesystem::path>& givenFolder,
                        const std::filesystem::path& workingDirectory,
                        const VolumeLister& volumes = listMountedVolumes);

} // namespace platform
