// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include "platform/OpenFile.h"
#include "platform/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr mode_t lockFileMode = 0644;

// Lock files this process holds, removed when it ends normally so none pile up. Removing a held
// lock is safe: a copy that opened the old file finds, once it has the lock, that the name now
// leads elsewhere and tries again (see lockFile).
class HeldLocks {
public:
    void add(std::filesystem::path path, int fd) {
        std::lock_guard lock(mutex);
        held.push_back({std::move(path), fd});
    }
    ~HeldLocks() { removeFiles(); }
    // Gives up the lock taken last on `path`: its file goes first, so a copy waiting on it tries
    // again. The last, because an older lock of that name may guard a file removed since.
    void release(const std::filesystem::path& path) {
        std::lock_guard lock(mutex);
        for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
            if (entry->first != path)
                continue;
            if (sameFile(path, entry->second))
                ::unlink(path.c_str());
            ::close(entry->second);
            held.erase(std::next(entry).base());
            return;
        }
    }
    void removeFiles() {
        std::lock_guard lock(mutex);
        for (const auto& [path, fd] : held)
            if (sameFile(path, fd))
                ::unlink(path.c_str());
    }
    static bool sameFile(const std::filesystem::path& path, int fd) {
        struct stat named {};
        struct stat opened {};
        return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
               named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::filesystem::path, int>> held;
};

HeldLocks& heldLocks() {
    static HeldLocks locks;
    return locks;
}

// Opens the lock file for reading (a lock needs no more), making it with lockFileMode when
// missing; never through a link and never waiting on a FIFO. -1 with errno when it can't.
int openLockFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openWithoutWaiting(path, O_RDONLY | O_NOFOLLOW);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int made =
            openWithoutWaiting(path, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW, lockFileMode);
        if (made >= 0) {
            // The umask must not keep other users' copies from opening it.
            ::fchmod(made, lockFileMode);
            return made;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

InstanceLockResult lockFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openLockFile(path);
        if (fd < 0) {
            // A link, FIFO, device, folder or someone's unreadable file stands where the lock
            // belongs; a missing or read-only folder means no lock can be made at all.
            const bool standsThere = errno == ELOOP || errno == ENXIO || errno == EISDIR ||
                                     (errno == EACCES && ::access(path.c_str(), F_OK) == 0);
            return standsThere ? InstanceLockResult::Unusable : InstanceLockResult::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Unavailable;
        }
        // The holder before may have removed the file as it ended: then this lock guards nothing.
        if (HeldLocks::sameFile(path, fd)) {
            // Deliberately never closed: the descriptor holds the lock until the process ends.
            heldLocks().add(path, fd);
            return InstanceLockResult::Acquired;
        }
        ::close(fd);
    }
    return InstanceLockResult::Unavailable;
}

} // namespace

void removeHeldLockFiles() {
    heldLocks().removeFiles();
}

InstanceLockResult acquireInstanceLock(std::string_view name) {
    const std::optional<std::filesystem::path> folder = runtimeFolder();
    if (!folder)
        return InstanceLockResult::Unavailable;
    return lockFile(*folder / ("action-companion-" + std::string(name) + ".lock"));
}

std::filesystem::path cameraLockFile(const std::filesystem::path& cameraFolder) {
    struct stat folder {};
    if (::stat(cameraFolder.c_str(), &folder) != 0)
        return {};
    const std::string identity = std::to_string(major(folder.st_dev)) + "-" +
                                 std::to_string(minor(folder.st_dev)) + "-" +
                                 std::to_string(folder.st_ino);
    return std::filesystem::path(cameraLockFolder) /
           ("action-companion-camera-" + identity + ".lock");
}

// The file of the camera lock taken last; empty when none is held.
std::filesystem::path heldCameraLockFile;

InstanceLockResult acquireCameraLock(const std::filesystem::path& cameraFolder) {
    const std::filesystem::path file = cameraLockFile(cameraFolder);
    if (file.empty())
        return InstanceLockResult::Unavailable;
    const InstanceLockResult result = lockFile(file);
    if (result == InstanceLockResult::Acquired)
        heldCameraLockFile = file;
    return result;
}

void releaseCameraLock() {
    if (!heldCameraLockFile.empty())
        heldLocks().release(heldCameraLockFile);
    heldCameraLockFile.clear();
}

} // namespace platform
