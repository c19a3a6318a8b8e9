// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// Empty when there is no usable folder.
std::filesystem::path lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

// Opens the lock file for reading (a lock needs no more), making it when missing. A file that
// another user made is opened without O_CREAT, which sticky folders refuse for others' files.
int openLockFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int made =
            ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (made >= 0 || errno != EEXIST)
            return made;
    }
    return -1;
}

// The descriptor holding the camera lock; -1 when none is held.
int cameraLockFd = -1;

// `kept`, when given, receives the descriptor that holds the lock.
InstanceLockResult lockFile(const std::filesystem::path& path, int* kept = nullptr) {
    // Deliberately never closed: the descriptor holds the lock until the process ends.
    const int fd = openLockFile(path);
    if (fd < 0)
        return InstanceLockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (kept)
            *kept = fd;
        return InstanceLockResult::Acquired;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Unavailable;
}

} // namespace

InstanceLockResult acquireInstanceLock(std::string_view name) {
    const std::filesystem::path folder = lockFolder();
    if (folder.empty())
        return InstanceLockResult::Unavailable;
    return lockFile(folder / ("action-companion-" + std::to_string(::getuid()) + "-" +
                              std::string(name) + ".lock"));
}

InstanceLockResult acquireCameraLock(const std::filesystem::path& cameraFolder) {
    struct stat folder {};
    if (::stat(cameraFolder.c_str(), &folder) != 0)
        return InstanceLockResult::Unavailable;
    const std::string identity = std::to_string(major(folder.st_dev)) + "-" +
                                 std::to_string(minor(folder.st_dev)) + "-" +
                                 std::to_string(folder.st_ino);
    return lockFile(std::filesystem::path(cameraLockFolder) /
                        ("action-companion-camera-" + identity + ".lock"),
                    &cameraLockFd);
}

void releaseCameraLock() {
    if (cameraLockFd >= 0)
        ::close(cameraLockFd);
    cameraLockFd = -1;
}

} // namespace platform
