// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

// How long a writer waits for another writer of the same camera before it gives up: far longer
// than one save takes, even on a slow card.
inline constexpr std::chrono::milliseconds cameraWriteLockWait{5000};

// The short lock each writer of a camera's "ActionConfig" holds while it reads the file, changes
// it and saves it, so that no writer saves over a change it has not read. It is one lock for
// every writer on this machine, whoever runs it and whatever its session: the lock file lives in
// cameraLockFolder beside the window's camera lock, never on the card (which therefore stays
// ejectable), is named after the camera folder's device and inode and is taken on the same
// terms (a regular file, never a link, FIFO or folder). Released when the object goes, and by
// the system when the process ends however it ends.
class CameraWriteLock {
public:
    // Waits up to `wait` for the lock of the camera whose drive is mounted at `cameraFolder`.
    explicit CameraWriteLock(const std::filesystem::path& cameraFolder,
                             std::chrono::milliseconds wait = cameraWriteLockWait);
    ~CameraWriteLock();
    CameraWriteLock(CameraWriteLock&& other) noexcept;
    CameraWriteLock& operator=(CameraWriteLock&& other) noexcept;
    CameraWriteLock(const CameraWriteLock&) = delete;
    CameraWriteLock& operator=(const CameraWriteLock&) = delete;

    bool Held() const { return fd >= 0; }
    // Why the lock is not held, for the user; empty while it is.
    const std::string& Error() const { return error; }

private:
    void Release();

    int fd = -1;
    std::filesystem::path file;
    std::string error;
};

// The lock file of the camera at `cameraFolder`; empty when the folder can't be looked at.
std::filesystem::path CameraWriteLockFile(const std::filesystem::path& cameraFolder);

} // namespace platform
