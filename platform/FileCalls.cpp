// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Keeps one process-wide table of replaceable system calls, which starts out filled with the real
// ones. Callers reach it by reference, so an entry swapped in the table takes effect for the next
// call made through it. Most entries hand their arguments straight to the C library; status and
// folder listing go through adapters that answer 0, or -1 with errno set. The table must not be
// changed while another thread is calling through it.
timespec TimeOf(const struct statx_timestamp& stamp) {
    return timespec{stamp.tv_sec, static_cast<long>(stamp.tv_nsec)};
}

// On failure `info` is left untouched and errno is the one statx set. On success it is zeroed
// first, so fields statx doesn't supply don't keep old values.
int SystemStat(int folderFd, const char* path, int flags, struct stat* info) {
    struct statx extended {};
    if (::statx(folderFd, path, flags, STATX_BASIC_STATS, &extended) != 0)
        return -1;
    *info = {};
    // statx gives device numbers in two halves; joined again, they can be compared with a plain
    // stat's st_dev and split with major() and minor(), as CameraLockFile does.
    info->st_dev = makedev(extended.stx_dev_major, extended.stx_dev_minor);
    info->st_ino = extended.stx_ino;
    info->st_mode = extended.stx_mode;
    info->st_nlink = extended.stx_nlink;
    info->st_uid = extended.stx_uid;
    info->st_gid = extended.stx_gid;
    info->st_rdev = makedev(extended.stx_rdev_major, extended.stx_rdev_minor);
    info->st_size = static_cast<off_t>(extended.stx_size);
    info->st_blksize = static_cast<blksize_t>(extended.stx_blksize);
    info->st_blocks = static_cast<blkcnt_t>(extended.stx_blocks);
    info->st_atim = TimeOf(extended.stx_atime);
    info->st_mtim = TimeOf(extended.stx_mtime);
    info->st_ctim = TimeOf(extended.stx_ctime);
    return 0;
}

// A folder that can't be opened leaves `entries` empty; a read that fails midway returns -1 but
// leaves the names read so far.
int SystemListFolder(const char* path, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* folder = ::opendir(path);
    if (!folder)
        return -1;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call because storing an entry may change it.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.push_back({entry->d_name, entry->d_type});
        errno = 0;
    }
    const int error = errno;
    ::closedir(folder);
    // closedir may overwrite errno, so the listing's own error is put back for the caller.
    errno = error;
    return error == 0 ? 0 : -1;
}

FileCalls SystemCalls() {
    return FileCalls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int folderFd, const char* name, int flags, mode_t mode) {
            return ::openat(folderFd, name, flags, mode);
        },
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
        SystemStat,
        [](const char* path, struct statvfs* info) { return ::statvfs(path, info); },
        SystemListFolder,
        [](const char* path) { return ::unlink(path); },
        [](const char* path, mode_t mode) { return ::mkdir(path, mode); },
        [](const char* path, int mode) { return ::access(path, mode); },
    };
}

} // namespace

FileCalls& CurrentFileCalls() {
    static FileCalls calls = SystemCalls();
    return calls;
}

void RestoreFileCalls() {
    // Assigns into the same table object, so references taken earlier stay valid and see the real
    // calls again.
    CurrentFileCalls() = SystemCalls();
}

int StatPath(const std::filesystem::path& path, struct stat& info, int flags) {
    return CurrentFileCalls().stat(AT_FDCWD, path.c_str(), flags, &info);
}

int StatOpenFile(int fd, struct stat& info) {
    // The open just took the file's attributes from the card; asking again costs a card call.
    return CurrentFileCalls().stat(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, &info);
}

} // namespace platform
