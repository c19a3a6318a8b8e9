// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

namespace platform {

enum class OpenKind {
    RegularFile,         // only a regular file
    RegularFileOrFolder, // a regular file or a folder (the FAT attribute calls take both)
};

// Opens `path` through CurrentFileCalls() without ever waiting on it: a FIFO, a socket or a device
// where a file is expected opens at once (or fails) and is then refused, so no file put on a
// card or in a shared folder can stall the program. `flags` gets O_NONBLOCK and O_CLOEXEC; once
// the descriptor is known to be a regular file or folder, O_NONBLOCK is taken off again. Gives
// the descriptor, or -1 with errno: EISDIR for a folder that was not wanted, ENXIO for anything
// else that is neither (a FIFO, a socket, a device).
// `status`, when given, gets the open file's status (its stamp: device, inode, size, times).
int OpenWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode = 0,
                       OpenKind kind = OpenKind::RegularFile, struct stat* status = nullptr);

// The same for `name` inside the folder open at `folderFd`: the folder is not looked up again.
int OpenWithoutWaitingIn(int folderFd, const std::filesystem::path& name, int flags,
                         OpenKind kind = OpenKind::RegularFile, struct stat* status = nullptr);

} // namespace platform
