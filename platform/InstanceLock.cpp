// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include "platform/RuntimeFolder.h"
#include "platform/SharedLockFile.h"

#include "platform/FileCalls.h"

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

// Lock files this process holds, removed when it ends normally so none pile up. Removing a held
// lock is safe: a copy that opened the old file finds, once it has the lock, that the name now
// leads elsewhere and tries again (see LockFile).
class HeldLocks {
public:
    void Add(std::filesystem::path path, int fd) {
        std::lock_guard lock(mutex);
        held.push_back({std::move(path), fd});
    }
    ~HeldLocks() { RemoveFiles(); }
    // Gives up the lock taken last on `path`: its file goes first, so a copy waiting on it tries
    // again. The last, because an older lock of that name may guard a file removed since.
    void Release(const std::filesystem::path& path) {
        std::lock_guard lock(mutex);
        for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
            if (entry->first != path)
                continue;
            if (NamesOpenFile(path, entry->second))
                ::unlink(path.c_str());
            ::close(entry->second);
            held.erase(std::next(entry).base());
            return;
        }
    }
    void RemoveFiles() {
        std::lock_guard lock(mutex);
        for (const auto& [path, fd] : held)
            if (NamesOpenFile(path, fd))
                ::unlink(path.c_str());
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::filesystem::path, int>> held;
};

HeldLocks& TheHeldLocks() {
    static HeldLocks locks;
    return locks;
}

InstanceLockResult LockFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = OpenSharedLockFile(path);
        if (fd < 0) {
            // A missing or read-only folder means no lock can be made at all.
            return SomethingStandsInTheWay(path, errno) ? InstanceLockResult::Unusable
                                                        : InstanceLockResult::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Unavailable;
        }
        // The holder before may have removed the file as it ended: then this lock guards nothing.
        if (NamesOpenFile(path, fd)) {
            // Deliberately never closed: the descriptor holds the lock until the process ends.
            TheHeldLocks().Add(path, fd);
            return InstanceLockResult::Acquired;
        }
        ::close(fd);
    }
    return InstanceLockResult::Unavailable;
}

} // namespace

void RemoveHeldLockFiles() {
    TheHeldLocks().RemoveFiles();
}

InstanceLockResult AcquireInstanceLock(std::string_view name) {
    const std::optional<std::filesystem::path> folder = RuntimeFolder();
    if (!folder)
        return InstanceLockResult::Unavailable;
    return LockFile(*folder / ("action-companion-" + std::string(name) + ".lock"));
}

std::filesystem::path CameraLockFile(const std::filesystem::path& cameraFolder) {
    // Only the folder's identity is wanted, which a card's driver knows without asking the card.
    struct stat folder {};
    if (StatPath(cameraFolder, folder, AT_STATX_DONT_SYNC) != 0)
        return {};
    const std::string identity = std::to_string(major(folder.st_dev)) + "-" +
                                 std::to_string(minor(folder.st_dev)) + "-" +
                                 std::to_string(folder.st_ino);
    return std::filesystem::path(cameraLockFolder) /
           ("action-companion-camera-" + identity + ".lock");
}

// The file of the camera lock taken last; empty when none is held.
std::filesystem::path heldCameraLockFile;

InstanceLockResult AcquireCameraLock(const std::filesystem::path& cameraFolder) {
    const std::filesystem::path file = CameraLockFile(cameraFolder);
    if (file.empty())
        return InstanceLockResult::Unavailable;
    const InstanceLockResult result = LockFile(file);
    if (result == InstanceLockResult::Acquired)
        heldCameraLockFile = file;
    return result;
}

void ReleaseCameraLock() {
    if (!heldCameraLockFile.empty())
        TheHeldLocks().Release(heldCameraLockFile);
    heldCameraLockFile.clear();
}

} // namespace platform
