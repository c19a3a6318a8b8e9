// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileCalls.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

// Counts, through the program's file layer, what reaches the card: each file a save puts in
// place (its rename, by the file's name), each flush of a file and each flush of a folder.
// Flushes may come from several threads at once. The real calls come back at the end of scope.
class FileCallCounts {
public:
    FileCallCounts() {
        auto& calls = platform::fileCalls();
        calls.fsync = [this, real = calls.fsync](int fd) {
            struct stat info {};
            const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
            {
                const std::lock_guard lock(mutex);
                ++(folder ? folderFlushes : fileFlushes);
            }
            return real(fd);
        };
        calls.rename = [this, real = calls.rename](const char* from, const char* to) {
            {
                const std::lock_guard lock(mutex);
                ++written[std::filesystem::path(to).filename().string()];
            }
            return real(from, to);
        };
    }
    ~FileCallCounts() { platform::restoreFileCalls(); }
    FileCallCounts(const FileCallCounts&) = delete;
    FileCallCounts& operator=(const FileCallCounts&) = delete;

    // How often each file name was put in place.
    std::map<std::string, int> Written() const {
        const std::lock_guard lock(mutex);
        return written;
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
    std::map<std::string, int> written;
    int fileFlushes = 0;
    int folderFlushes = 0;
};
