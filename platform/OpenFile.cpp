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

// Takes the descriptor `fd` just opened when it is of a kind that is wanted, with O_NONBLOCK
// taken off again; closes it otherwise.
int Checked(int fd, OpenKind kind, struct stat* status) {
    if (fd < 0)
        return -1;
    struct stat info {};
    int refusal = 0;
    if (StatOpenFile(fd, info) != 0)
        refusal = errno;
    else
        refusal = RefusalFor(info.st_mode, kind);
    if (refusal == 0) {
        const int openFlags = ::fcntl(fd, F_GETFL);
        if (openFlags != -1 && ::fcntl(fd, F_SETFL, openFlags & ~O_NONBLOCK) == 0) {
            if (status)
                *status = info;
            return fd;
        }
        refusal = errno;
    }
    CurrentFileCalls().close(fd);
    errno = refusal;
    return -1;
}

} // namespace

int OpenWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode, OpenKind kind,
                       struct stat* status) {
    // The open answers what a stat before it would: a FIFO or device opens at once without
    // waiting (and without becoming a terminal of ours) and is refused by its status.
    return Checked(
        CurrentFileCalls().open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode),
        kind, status);
}

int OpenWithoutWaitingIn(int folderFd, const std::filesystem::path& name, int flags, OpenKind kind,
                         struct stat* status) {
    return Checked(CurrentFileCalls().openIn(folderFd, name.c_str(),
                                             flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0),
                   kind, status);
}

} // namespace platform
