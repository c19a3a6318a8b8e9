// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <functional>

namespace platform {

// The system calls through which the program reads and writes the camera's files. Tests replace
// single entries to inject the faults a removable card shows (a failing read, a full card, a
// drive that vanishes between two calls) without needing special drives.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    // `flags` as renameat2 takes them: RENAME_NOREPLACE puts a new file in place only where no
    // file of that name has appeared meanwhile.
    std::function<int(const char* from, const char* to, unsigned int flags)> rename;
    std::function<int(int fd, unsigned long request, void* argument)> ioctl;
};

// The calls in use; every entry starts as the real system call.
FileCalls& CurrentFileCalls();

// Puts back the real system calls (tests call this when they are done).
void RestoreFileCalls();

} // namespace platform
