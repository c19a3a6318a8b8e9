// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWriteLock.h"

#include "platform/RuntimeFolder.h"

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

// A lock file is ours only when nobody else could have made it or could open it instead.
bool isOwnRegularFile(int fd) {
    // Asks about the open descriptor, not the name, so the file checked is the very one that gets
    // locked.
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

// Device and inode make two paths to one folder share one lock: device 8:17 with inode 1 gives
// "action-companion-write-8-17-1.lock".
std::filesystem::path cameraWriteLockFile(const std::filesystem::path& cameraFolder) {
    struct stat folder {};
    if (::stat(cameraFolder.c_str(), &folder) != 0)
        return {};
    const std::optional<std::filesystem::path> runtime = runtimeFolder();
    if (!runtime)
        return {};
    return *runtime /
           ("action-companion-write-" + std::to_string(major(folder.st_dev)) + "-" +
            std::to_string(minor(folder.st_dev)) + "-" + std::to_string(folder.st_ino) + ".lock");
}

// Each failure leaves fd at -1 and a reason in error, so callers must ask Held().
CameraWriteLock::CameraWriteLock(const std::filesystem::path& cameraFolder,
                                 std::chrono::milliseconds wait) {
    const std::filesystem::path file = cameraWriteLockFile(cameraFolder);
    if (file.empty()) {
        error = "no private folder for the camera's write lock";
        return;
    }
    // O_NONBLOCK: a fifo planted under the name must not hang the open.
    const int opened =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (opened < 0) {
        error = "can't open the camera's write lock " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // The mode given to open applies only to a new file, so one that already existed is narrowed
    // to its owner here.
    if (!isOwnRegularFile(opened) || ::fchmod(opened, 0600) != 0) {
        ::close(opened);
        error = "the camera's write lock " + file.string() + " is not a file of this user's";
        return;
    }
    // The steady clock keeps the wait its full length when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int failure = 0;
    for (;;) {
        // Tried without blocking, since a blocking flock has no time limit. The deadline is
        // checked after the attempt, so even a wait of 0 tries once.
        if (::flock(opened, LOCK_EX | LOCK_NB) == 0) {
            fd = opened;
            return;
        }
        // Saved at once, because later calls may overwrite errno.
        failure = errno;
        if ((failure != EWOULDBLOCK && failure != EINTR) ||
            std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(opened);
    error = failure != EWOULDBLOCK
                ? std::string("can't lock the camera's settings: ") + std::strerror(failure)
                : "another program kept the camera's settings locked for " +
                      std::to_string(wait.count()) + " ms; try again";
}

// Closing the descriptor releases the lock; the lock file itself stays for the next writer.
CameraWriteLock::~CameraWriteLock() {
    if (fd >= 0)
        ::close(fd);
}

// The source is left with -1, so only one of the two objects closes the descriptor.
CameraWriteLock::CameraWriteLock(CameraWriteLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), error(std::move(other.error)) {}

CameraWriteLock& CameraWriteLock::operator=(CameraWriteLock&& other) noexcept {
    if (this != &other) {
        // A lock already held is released before the other is taken over.
        if (fd >= 0)
            ::close(fd);
        fd = std::exchange(other.fd, -1);
        error = std::move(other.error);
    }
    return *this;
}

} // namespace platform
