// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One name of a folder listing and its type as the listing gives it (DT_REG, DT_DIR, DT_LNK,
// DT_UNKNOWN when the file system doesn't say).
struct FolderEntry {
    std::string name;
    unsigned char type = 0;
};

// The system calls through which the program reaches the camera's files. Tests replace single
// entries to inject the faults a removable card shows (a failing read, a full card, a drive that
// vanishes between two calls) without needing special drives, and to count each call the card
// would have to answer.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    // openat(2): `name` inside the folder open at `folderFd`.
    std::function<int(int folderFd, const char* name, int flags, mode_t mode)> openIn;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    // `flags` as renameat2 takes them: RENAME_NOREPLACE puts a new file in place only where no
    // file of that name has appeared meanwhile.
    std::function<int(const char* from, const char* to, unsigned int flags)> rename;
    std::function<int(int fd, unsigned long request, void* argument)> ioctl;
    // statx(2) filled into a struct stat: `flags` as statx takes them (AT_SYMLINK_NOFOLLOW,
    // AT_EMPTY_PATH with "" for the descriptor itself, AT_STATX_DONT_SYNC).
    std::function<int(int folderFd, const char* path, int flags, struct stat* info)> stat;
    std::function<int(const char* path, struct statvfs* info)> statvfs;
    // Every name of the folder but "." and "..", in the order the file system lists them.
    std::function<int(const char* path, std::vector<FolderEntry>& entries)> listFolder;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, mode_t mode)> mkdir;
    std::function<int(const char* path, int mode)> access;
};

// The calls in use; every entry starts as the real system call.
FileCalls& CurrentFileCalls();

// Puts back the real system calls (tests call this when they are done).
void RestoreFileCalls();

// The status of `path` (a link itself with AT_SYMLINK_NOFOLLOW) through CurrentFileCalls().
int StatPath(const std::filesystem::path& path, struct stat& info, int flags = 0);

// The status of an open descriptor as its own open left it: a card's driver that asked the
// device when the file was opened is not asked again.
int StatOpenFile(int fd, struct stat& info);

} // namespace platform
