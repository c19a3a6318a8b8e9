// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SharedLockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t lockFileMode = 0644;

// Opens a lock file without waiting on whatever stands there; only a regular file is kept. The
// lock files are not the card's, so their opens stay out of the card's file calls.
int OpenLock(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        errno = folder ? EISDIR : ENXIO;
        return -1;
    }
    return fd;
}

} // namespace

int OpenSharedLockFile(const std::filesystem::path& path) {
    // The plain open comes first: where /tmp protects regular files, O_CREAT on another user's
    // file fails even though the file could be opened.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = OpenLock(path, O_RDONLY | O_NOFOLLOW);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int made = OpenLock(path, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW, lockFileMode);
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

bool NamesOpenFile(const std::filesystem::path& path, int fd) {
    struct stat named {};
    struct stat opened {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

bool SomethingStandsInTheWay(const std::filesystem::path& path, int error) {
    return error == ELOOP || error == ENXIO || error == EISDIR ||
           (error == EACCES && ::access(path.c_str(), F_OK) == 0);
}

} // namespace platform
