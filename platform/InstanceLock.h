// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class InstanceLockResult {
    Acquired,    // this process now holds the name
    AlreadyHeld, // another running copy holds it
    Unavailable, // no lock can be made here at all; carry on as the only copy
    Unusable,    // something that can't serve as the lock stands in its place (not a regular
                 // file, or one this user may not open): whether another copy runs can't be told
};

// Takes the per-user named lock `name` for the rest of this process's life. The lock file lives
// in the user's private runtime folder (see RuntimeFolder()), where no other user can put one;
// the system releases the lock when the process ends, however it ends, and the file goes with a
// normal end.
InstanceLockResult AcquireInstanceLock(std::string_view name);

// The folder of camera locks: the same for every user, session and runtime folder of the machine.
inline constexpr const char* cameraLockFolder = "/tmp";

// Takes the lock of the camera whose drive is mounted at `cameraFolder`, for the rest of this
// process's life, so that two copies never edit one camera, whoever runs them. The lock file is
// named after the folder's device and inode and lives in cameraLockFolder, never on the card,
// which therefore stays ejectable. It is made with mode 0644 whatever the umask, so every user's
// copy can open it; only a regular file is taken as the lock, never a link, FIFO or device, and
// it is removed when this process ends normally.
InstanceLockResult AcquireCameraLock(const std::filesystem::path& cameraFolder);

// Removes the files of the locks this process holds (a normal end does this by itself); for a
// program that ends without running its static destructors (std::_Exit). The locks stay held
// until the process ends.
void RemoveHeldLockFiles();

// The file the camera lock of `cameraFolder` uses; empty when the folder can't be looked at.
std::filesystem::path CameraLockFile(const std::filesystem::path& cameraFolder);

// Gives up the camera lock taken last, when the window moves to another camera.
void ReleaseCameraLock();

} // namespace platform
