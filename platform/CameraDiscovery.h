// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The mounted file systems that can be a camera, read from the system's mount table without
// touching any of them, so at once: every local one. Network file systems (NFS, SMB, sshfs, 9p,
// ...) and the system's own (proc, sysfs, autofs, ...) never are.
std::vector<MountedVolume> ListMountedVolumes();

// True for a file system type and mount source that can never be a camera: network file systems
// and the kernel's own.
bool NeverACamera(std::string_view type, std::string_view source);

// The volumes whose root holds a camera (a regular file "ActionConfig"; a folder of that name is
// not one), in the order they are listed, each root once. A volume counts when it lies where
// removable drives are mounted (/media, /run/media, /mnt, the user's home) or this user owns its
// root (a FUSE or hand-made mount of the user's); the system's other mounts never do. Every volume
// is looked at with a deadline (see LookAtFolders); one that does not answer is left out and named
// on standard error.
std::vector<MountedVolume> CamerasAmong(std::vector<MountedVolume> volumes);
// The cameras among `volumes`, ordered by label, then by folder, as the chooser, `list` and
// `--all` show them.
std::vector<MountedVolume> MountedCameras(const VolumeLister& volumes);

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
// working directory), or the card whose DCIM folder that is; else the working directory when it is
// a camera, as when started from the card; else every mounted file system whose root is a camera.
CameraSearch FindCamera(const std::optional<std::filesystem::path>& givenFolder,
                        const std::filesystem::path& workingDirectory,
                        const VolumeLister& volumes = ListMountedVolumes);

} // namespace platform
