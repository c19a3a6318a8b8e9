// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileCalls.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Counts, through the program's file layer, what reaches the card: each open (by the file's
// name, whether it succeeded or not), each file a save puts in place (its rename, by the file's
// name, and apart those that may only take a free name), each read and write call, each flush of a
// file and of a folder, and each FAT attribute set. CardCalls() counts every call a card has to
// answer, by kind and name ("stat ActionConfig", "read setting.ini"). Calls may come from several
// threads at once. The real calls come back at the end of scope.
class FileCallCounts {
public:
    // With `cards`, CardCalls() counts only the calls on those folders and the files in them.
    explicit FileCallCounts(const std::vector<std::filesystem::path>& cards = {}) {
        for (const std::filesystem::path& folder : cards)
            this->cards.push_back(std::filesystem::absolute(folder).lexically_normal());
        auto& calls = platform::CurrentFileCalls();
        calls.open = [this, real = calls.open](const char* path, int flags, mode_t mode) {
            CountOpen(path);
            return Opens(real(path, flags, mode), path);
        };
        calls.openIn = [this, real = calls.openIn](int folderFd, const char* name, int flags,
                                                   mode_t mode) {
            const std::string path = PathOfDescriptor(folderFd) + "/" + name;
            CountOpen(path);
            return Opens(real(folderFd, name, flags, mode), path);
        };
        calls.read = [this, real = calls.read](int fd, void* buffer, size_t size) {
            {
                const std::lock_guard lock(mutex);
                ++reads;
            }
            Count("read", PathOfDescriptor(fd));
            return real(fd, buffer, size);
        };
        calls.write = [this, real = calls.write](int fd, const void* buffer, size_t size) {
            {
                const std::lock_guard lock(mutex);
                ++writes;
            }
            Count("write", PathOfDescriptor(fd));
            return real(fd, buffer, size);
        };
        calls.close = [this, real = calls.close](int fd) {
            {
                const std::lock_guard lock(mutex);
                openPaths.erase(fd);
            }
            return real(fd);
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
            Count("flush", PathOfDescriptor(fd));
            return real(fd);
        };
        calls.rename = [this, real = calls.rename](const char* from, const char* to,
                                                   unsigned int flags) {
            {
                const std::lock_guard lock(mutex);
                ++written[NameOf(to)];
                if ((flags & RENAME_NOREPLACE) != 0)
                    ++writtenAsNew[NameOf(to)];
            }
            Count("rename", to);
            return real(from, to, flags);
        };
        calls.stat = [this, real = calls.stat](int folderFd, const char* path, int flags,
                                               struct stat* info) {
            // The status an open brought with it is no call of its own; asking the card again
            // for an open file's status is.
            const bool ownOpen = (flags & AT_EMPTY_PATH) && (flags & AT_STATX_DONT_SYNC);
            if (!ownOpen)
                Count("stat", *path ? std::string(path) : PathOfDescriptor(folderFd));
            return real(folderFd, path, flags, info);
        };
        calls.statvfs = [this, real = calls.statvfs](const char* path, struct statvfs* info) {
            Count("statvfs", path);
            return real(path, info);
        };
        calls.listFolder = [this, real = calls.listFolder](
                               const char* path, std::vector<platform::FolderEntry>& entries) {
            Count("list", path);
            return real(path, entries);
        };
        calls.unlink = [this, real = calls.unlink](const char* path) {
            Count("unlink", path);
            return real(path);
        };
        calls.mkdir = [this, real = calls.mkdir](const char* path, mode_t mode) {
            Count("mkdir", path);
            return real(path, mode);
        };
        calls.access = [this, real = calls.access](const char* path, int mode) {
            Count("access", path);
            return real(path, mode);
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
    // Every call that reaches the card, as "<kind> <file name>": open, read, write, flush,
    // rename, stat, statvfs, list, unlink, mkdir, access.
    std::map<std::string, int> CardCalls() const {
        const std::lock_guard lock(mutex);
        return cardCalls;
    }
    int Reads() const {
        const std::lock_guard lock(mutex);
        return reads;
    }
    int Writes() const {
        const std::lock_guard lock(mutex);
        return writes;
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
    int FileFlushes() const {
        const std::lock_guard lock(mutex);
        return fileFlushes;
    }
    int FolderFlushes() const {
        const std::lock_guard lock(mutex);
        return folderFlushes;
    }

private:
    static std::string NameOf(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }
    // The path a descriptor was opened at (a folder's from the system when it isn't known).
    std::string PathOfDescriptor(int fd) const {
        {
            const std::lock_guard lock(mutex);
            if (const auto found = openPaths.find(fd); found != openPaths.end())
                return found->second;
        }
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
    }
    void CountOpen(const std::string& path) {
        Count("open", path);
        const std::lock_guard lock(mutex);
        ++opened[NameOf(path)];
    }
    // A card's folder itself is counted as ".".
    void Count(const std::string& kind, const std::string& path) {
        std::string name = NameOf(path);
        if (!cards.empty()) {
            const auto absolute = std::filesystem::absolute(path).lexically_normal();
            const auto card = std::find_if(cards.begin(), cards.end(), [&](const auto& folder) {
                const std::string inside = absolute.lexically_relative(folder).string();
                return !inside.empty() && !inside.starts_with("..");
            });
            if (card == cards.end())
                return;
            if (absolute == *card)
                name = ".";
        }
        const std::lock_guard lock(mutex);
        ++cardCalls[kind + " " + name];
    }
    int Opens(int fd, const std::string& path) {
        if (fd >= 0) {
            const std::lock_guard lock(mutex);
            openPaths[fd] = path;
        }
        return fd;
    }

    mutable std::mutex mutex;
    std::map<std::string, int> opened;
    std::map<std::string, int> written;
    std::map<std::string, int> writtenAsNew;
    std::map<std::string, int> cardCalls;
    std::map<int, std::string> openPaths;
    std::vector<std::filesystem::path> cards;
    int reads = 0;
    int writes = 0;
    int attributeSets = 0;
    int fileFlushes = 0;
    int folderFlushes = 0;
};
