// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

FileCalls SystemCalls() {
    return FileCalls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to, unsigned int flags) {
            return flags == 0 ? std::rename(from, to)
                              : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
        },
        [](int fd, unsigned long request, void* argument) {
            return ::ioctl(fd, request, argument);
        },
    };
}

} // namespace

FileCalls& CurrentFileCalls() {
    static FileCalls calls = SystemCalls();
    return calls;
}

void RestoreFileCalls() {
    CurrentFileCalls() = SystemCalls();
}

} // namespace platform
