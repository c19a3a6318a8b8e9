// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {

// Opens the lock file at `path` in a folder every user shares, for reading (a flock needs no
// more), making it with mode 0644 whatever the umask when missing, so that every user's copy
// can open it; never through a link and never waiting on a FIFO. -1 with errno when it can't:
// ELOOP, ENXIO or EISDIR for a link, FIFO, device or folder standing there, EACCES for a file
// this user may not read.
int OpenSharedLockFile(const std::filesystem::path& path);

// True when `path` still names the file open as `fd`: a holder may remove the file as it lets
// go, and a lock on a removed file guards nothing.
bool NamesOpenFile(const std::filesystem::path& path, int fd);

// True when the errno of a failed OpenSharedLockFile means something unusable stands where the
// lock belongs, rather than that no lock can be made there at all.
bool SomethingStandsInTheWay(const std::filesystem::path& path, int error);

} // namespace platform
