// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWriteLock.h"

#include "platform/InstanceLock.h"
#include "platform/SharedLockFile.h"

#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace platform {
namespace {

// Takes the lock on the file at `file`, waiting until `deadline`; the descriptor, or -1 with
// `error` saying why not.
int LockUntil(const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline,
              std::chrono::milliseconds wait, std::string& error) {
    for (;;) {
        const int opened = OpenSharedLockFile(file);
        if (opened < 0) {
            error =
                SomethingStandsInTheWay(file, errno)
                    ? "can't check whether another program writes the camera: " + file.string() +
                          " is in the way"
                    : "can't open the camera's write lock " + file.string() + ": " +
                          std::strerror(errno);
            return -1;
        }
        int failure = 0;
        while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            failure = errno;
            if ((failure != EWOULDBLOCK && failure != EINTR) ||
                std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            failure = 0;
        }
        if (failure == 0 && NamesOpenFile(file, opened))
            return opened;
        ::close(opened);
        if (failure != 0) {
            error = failure != EWOULDBLOCK && failure != EINTR
                        ? std::string("can't lock the camera's settings: ") + std::strerror(failure)
                        : "another program kept the camera's settings locked for " +
                              std::to_string(wait.count()) + " ms; try again";
            return -1;
        }
        // The holder before removed the file as it let go: this lock guarded nothing.
    }
}

} // namespace

std::filesystem::path CameraWriteLockFile(const std::filesystem::path& cameraFolder) {
    // Only the folder's identity is wanted, which a card's driver knows without asking the card.
    struct stat folder {};
    if (StatPath(cameraFolder, folder, AT_STATX_DONT_SYNC) != 0)
        return {};
    return std::filesystem::path(cameraLockFolder) /
           ("action-companion-write-" + std::to_string(major(folder.st_dev)) + "-" +
            std::to_string(minor(folder.st_dev)) + "-" + std::to_string(folder.st_ino) + ".lock");
}

CameraWriteLock::CameraWriteLock(const std::filesystem::path& cameraFolder,
                                 std::chrono::milliseconds wait) {
    file = CameraWriteLockFile(cameraFolder);
    if (file.empty()) {
        error = "can't look at the camera folder " + cameraFolder.string() + ": " +
                std::strerror(errno);
        return;
    }
    fd = LockUntil(file, std::chrono::steady_clock::now() + wait, wait, error);
}

void CameraWriteLock::Release() {
    if (fd < 0)
        return;
    // The file goes while still locked, so that none pile up in the shared folder; a writer
    // waiting on it notices and takes a new one. Another user's file simply stays.
    if (NamesOpenFile(file, fd))
        ::unlink(file.c_str());
    ::close(std::exchange(fd, -1));
}

CameraWriteLock::~CameraWriteLock() {
    Release();
}

CameraWriteLock::CameraWriteLock(CameraWriteLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), file(std::move(other.file)), error(std::move(other.error)) {}

CameraWriteLock& CameraWriteLock::operator=(CameraWriteLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd = std::exchange(other.fd, -1);
        file = std::move(other.file);
        error = std::move(other.error);
    }
    return *this;
}

} // namespace platform
