// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The name to show for the file system mounted at `mountRoot` from `device`: the label the
// system knows it by (`systemLabel`, as the disk links give it), else the label written on the
// device itself where this user may read it, else the mount folder's name.
std::string VolumeLabel(const std::string& systemLabel, const std::string& device,
                        const std::filesystem::path& mountRoot);

// The volume label written on a device or a file-system image (FAT, exFAT and whatever else
// blkid knows); nothing when it has none or can't be read.
std::optional<std::string> LabelOnDevice(const std::filesystem::path& device);

// The name to show for the camera mounted at `mountRoot`, read from the mount table, the disk
// links of /dev/disk/by-label and the device (never from the file system itself, which may not
// answer); the mount folder's name when nothing better is known.
std::string LabelOfMountedFolder(const std::filesystem::path& mountRoot);

} // namespace platform
