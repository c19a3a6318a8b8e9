// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class InstanceLockResult {
    Acquired,    // this process now holds the name
    AlreadyHeld, // another running copy holds it
    Unavailable, // no lock could be made; carry on as the only copy
};

// Takes the per-user named lock `name` for the rest of this process's life. The lock file lives
// in $XDG_RUNTIME_DIR (or the temporary folder when that is unset); the system releases it when
// the process ends, however it ends.
InstanceLockResult acquireInstanceLock(std::string_view name);

// The folder of camera locks: the same for every user, session and runtime folder of the machine.
inline constexpr const char* cameraLockFolder = "/tmp";

// Takes the lock of the camera whose drive is mounted at `cameraFolder`, until the process ends
// or releaseCameraLock(), so that two copies never edit one camera, whoever runs them. The lock
// file is named after the folder's device and inode and lives in cameraLockFolder, never on the
// card, which therefore stays ejectable.
InstanceLockResult acquireCameraLock(const std::filesystem::path& cameraFolder);

// Gives up the camera lock taken last, when the window moves to another camera.
void releaseCameraLock();

} // namespace platform
