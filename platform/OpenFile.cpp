// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OpenFile.h"

#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace {

// EISDIR or ENXIO for a kind that is refused, 0 for one that is taken.
int RefusalFor(mode_t type, OpenKind kind) {
    if (S_ISREG(type))
        return 0;
    if (S_ISDIR(type))
        return kind == OpenKind::RegularFileOrFolder ? 0 : EISDIR;
    return ENXIO;
}

} // namespace

int OpenWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode, OpenKind kind) {
    // A device is refused before it is opened: opening some has effects of its own.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && RefusalFor(before.st_mode, kind) == ENXIO) {
        errno = ENXIO;
        return -1;
    }
    const int fd = CurrentFileCalls().open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info {};
    int refusal = 0;
    if (::fstat(fd, &info) != 0)
        refusal = errno;
    else
        refusal = RefusalFor(info.st_mode, kind);
    if (refusal == 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0)
            return fd;
        refusal = errno;
    }
    CurrentFileCalls().close(fd);
    errno = refusal;
    return -1;
}

} // namespace platform
