// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileCalls.h"

#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cstdio>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

// Counts, through the program's file layer, what reaches the card: each open (by the file's
// name, whether it succeeded or not), each file a save puts in place (its rename, by the file's
// name, and apart those that may only take a free name), each read and write call, each flush of a
// file and of a folder, and each FAT attribute set. Flushes may come from several threads at once.
// The real calls come back at the end of scope.
class FileCallCounts {
public:
    FileCallCounts() {
        auto& calls = platform::CurrentFileCalls();
        calls.open = [this, real = calls.open](const char* path, int flags, mode_t mode) {
            {
                const std::lock_guard lock(mutex);
                ++opened[std::filesystem::path(path).filename().string()];
            }
            return real(path, flags, mode);
        };
        calls.read = [this, real = calls.read](int fd, void* buffer, size_t size) {
            {
                const std::lock_guard lock(mutex);
                ++reads;
            }
            return real(fd, buffer, size);
        };
        calls.write = [this, real = calls.write](int fd, const void* buffer, size_t size) {
            {
                const std::lock_guard lock(mutex);
                ++writes;
            }
            return real(fd, buffer, size);
        };
        calls.ioctl = [this, real = calls.ioctl](int fd, unsigned long request, void* argument) {
            if (request == FAT_IOCTL_SET_ATTRIBUTES) {
                const std::lock_guard lock(mutex);
                ++attributeSets;
            }
            return real(fd, request, argument);
        };
        calls.fsync = [this, real = calls.fsync](int fd) {
            struct stat info {};
            const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
            {
                const std::lock_guard lock(mutex);
                ++(folder ? folderFlushes : fileFlushes);
            }
            return real(fd);
        };
        calls.rename = [this, real = calls.rename](const char* from, const char* to,
                                                   unsigned int flags) {
            {
                const std::lock_guard lock(mutex);
                ++written[std::filesystem::path(to).filename().string()];
                if ((flags & RENAME_NOREPLACE) != 0)
                    ++writtenAsNew[std::filesystem::path(to).filename().string()];
            }
            return real(from, to, flags);
        };
    }
    ~FileCallCounts() { platform::RestoreFileCalls(); }
    FileCallCounts(const FileCallCounts&) = delete;
    FileCallCounts& operator=(const FileCallCounts&) = delete;

    // How often each file name was opened.
    std::map<std::string, int> Opened() const {
        const std::lock_guard lock(mutex);
        return opened;
    }
    int AttributeSets() const {
        const std::lock_guard lock(mutex);
        return attributeSets;
    }
    // How often each file name was put in place.
    std::map<std::string, int> Written() const {
        const std::lock_guard lock(mutex);
        return written;
    }
    // Of those, the ones put in place only where no file of the name was (RENAME_NOREPLACE).
    std::map<std::string, int> WrittenAsNew() const {
        const std::lock_guard lock(mutex);
        return writtenAsNew;
    }
    // Read and write calls, of every file.
    int Reads() const {
        const std::lock_guard lock(mutex);
        return reads;
    }
    int Writes() const {
        const std::lock_guard lock(mutex);
        return writes;
    }
    int FileFlushes() const {
        const std::lock_guard lock(mutex);
        return fileFlushes;
    }
    int FolderFlushes() const {
        const std::lock_guard lock(mutex);
        return folderFlushes;
    }

private:
    mutable std::mutex mutex;
    std::map<std::string, int> opened;
    std::map<std::string, int> written;
    std::map<std::string, int> writtenAsNew;
    int attributeSets = 0;
    int reads = 0;
    int writes = 0;
    int fileFlushes = 0;
    int folderFlushes = 0;
};
