// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <sys/types.h>

// The card models' mounts of one benchmark run, owned so that none outlives it: each run works in
// a folder of its own, and every mount still up is taken down at the run's end, also when the run
// fails or is stopped by SIGINT, SIGTERM or SIGHUP.
namespace bench::card_mounts {

// This run's own folder in tmpfs (/dev/shm, else the temporary folder), made on first use; two
// runs at once never share a mount point or a backing folder.
const std::filesystem::path& RunFolder();

// Takes the mount at `mountPoint`, served by the FUSE process `server`, into the run's care.
void Own(const std::filesystem::path& mountPoint, pid_t server);

// Unmounts `mountPoint` and ends its server; nothing when it is not (or no longer) owned.
void Release(const std::filesystem::path& mountPoint);

// Has ReleaseAll (or a signal's release) remove `folder` too: the run's other scratch files.
void RemoveAtEnd(const std::filesystem::path& folder);

// Unmounts every owned mount, ends their servers and removes the run's folders.
void ReleaseAll();

// From now on SIGINT, SIGTERM and SIGHUP release every mount before they end the run.
void ReleaseOnSignals();

// For a FUSE server just forked: it ends (and, as libfuse does on SIGTERM, unmounts) when the
// benchmark ends in any way, even by SIGKILL, which no handler sees.
void EndWithParent(pid_t parent);

} // namespace bench::card_mounts
