// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// What one look at a folder found.
struct VolumeLook {
    bool exists = false; // the folder is there (nothing else is known when it is not)
    bool isFolder = false;
    bool holdsCamera = false;    // "ActionConfig" there is a regular file
    std::int64_t bytesFree = -1; // free space for this user; -1 when unknown
    uid_t owner = 0;             // the folder's owner
};

// How long a look at a volume may take before the volume counts as not answering.
inline constexpr std::chrono::milliseconds volumeLookDeadline{2000};

// Whether a look asks the volume for its free space: only a list of cameras shows it.
enum class FreeSpace { Look, Skip };

// Looks at every folder at once, each in a short-lived child process, and waits at most
// `deadline` for all of them: a file system that stopped answering (a network share, a stalled
// FUSE driver) can keep a process in the kernel for ever, beyond the reach of any signal, so the
// look happens where it can be left behind. Nothing for a folder that did not answer in time or
// is missing; such a folder is named once on standard error, and not looked at again while its
// earlier look still hangs.
std::vector<std::optional<VolumeLook>>
LookAtFolders(const std::vector<std::filesystem::path>& folders,
              std::chrono::milliseconds deadline = volumeLookDeadline,
              FreeSpace freeSpace = FreeSpace::Look);

} // namespace platform
