// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSystem.h"

#include "platform/FileCalls.h"
#include "platform/OpenFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(const std::filesystem::path& path)
        // A link is not followed: its target may lie outside the drive. A FIFO or device there
        // is refused without waiting on it.
        : fd_(OpenWithoutWaiting(path, O_RDONLY | O_NOFOLLOW, 0, OpenKind::RegularFileOrFolder)) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool SetHiddenAttribute(const std::filesystem::path& path) {
    FileDescriptor file(path);
    return file.Get() >= 0 && SetHiddenAttributeOf(file.Get());
}

bool SetHiddenAttributeOf(int fd) {
    // Setting an attribute writes the card's folder entry: only when it isn't right already. A
    // file system that can't tell its attributes (not FAT) can't set them either.
    std::uint32_t attributes = 0;
    if (CurrentFileCalls().ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0)
        return false;
    if ((attributes & ~std::uint32_t{ATTR_DIR}) == ATTR_HIDDEN)
        return true;
    attributes = ATTR_HIDDEN;
    return CurrentFileCalls().ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attributes) == 0;
}

bool HasHiddenAttribute(const std::filesystem::path& path) {
    FileDescriptor file(path);
    std::uint32_t attributes = 0;
    return file.Get() >= 0 && ::ioctl(file.Get(), FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0 &&
           (attributes & ATTR_HIDDEN) != 0;
}

std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::vector<FolderEntry> entries;
    if (CurrentFileCalls().listFolder(folder.c_str(), entries) != 0)
        return names;
    const std::string patternText(pattern);
    for (const FolderEntry& entry : entries) {
        if (::fnmatch(patternText.c_str(), entry.name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        // Only a file system that doesn't tell the type in its listing is asked for it.
        struct stat status {};
        const bool regular =
            entry.type == DT_UNKNOWN || entry.type == DT_LNK
                ? StatPath(folder / entry.name, status) == 0 && S_ISREG(status.st_mode)
                : entry.type == DT_REG;
        if (regular)
            names.push_back(entry.name);
    }
    return names;
}

} // namespace platform
