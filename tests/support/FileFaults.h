// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

// Replaces entries of the program's file layer for one test and puts the real calls back when
// it goes out of scope.
class FileFaults {
public:
    FileFaults() = default;
    ~FileFaults() { platform::RestoreFileCalls(); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    platform::FileCalls& Calls() { return platform::CurrentFileCalls(); }

    // Every open whose path contains `part` fails with `error`.
    void FailOpen(std::string_view part, int error) {
        auto real = Calls().open;
        Calls().open = [real, part = std::string(part), error](const char* path, int flags,
                                                               mode_t mode) {
            if (std::strstr(path, part.c_str())) {
                errno = error;
                return -1;
            }
            return real(path, flags, mode);
        };
    }

    // The `count`-th read from now on (1 = the next one) fails with `error`.
    void FailRead(int count, int error) {
        auto real = Calls().read;
        Calls().read = [real, left = count, error](int fd, void* buffer, size_t size) mutable {
            if (--left == 0) {
                errno = error;
                return ssize_t{-1};
            }
            return real(fd, buffer, size);
        };
    }

    // Writes succeed for the first `room` bytes, then fail with `error` (ENOSPC: a full card).
    void FailWritesAfter(size_t room, int error) {
        auto real = Calls().write;
        Calls().write = [real, room, error](int fd, const void* buffer, size_t size) mutable {
            if (room == 0) {
                errno = error;
                return ssize_t{-1};
            }
            const ssize_t written = real(fd, buffer, std::min(size, room));
            if (written > 0)
                room -= static_cast<size_t>(written);
            return written;
        };
    }

    // Every rename fails with `error`.
    void FailRename(int error) {
        Calls().rename = [error](const char*, const char*, unsigned int) {
            errno = error;
            return -1;
        };
    }
};
