// SPDX-License-Identifier: GPL-3.0-or-later
// stalled-fs MOUNTPOINT: a file system that holds one camera ("ActionConfig") and answers every
// request but statfs(2), which it never answers, as a network share does once its server has
// gone. Runs in the foreground until killed; the kernel then fails what still waits on it.

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view config = "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\r\n";

int GetAttributes(const char* path, struct stat* info, fuse_file_info*) {
    std::memset(info, 0, sizeof *info);
    info->st_uid = ::getuid();
    info->st_gid = ::getgid();
    if (std::string_view(path) == "/") {
        info->st_mode = S_IFDIR | 0755;
        info->st_nlink = 2;
        return 0;
    }
    if (std::string_view(path) == "/ActionConfig") {
        info->st_mode = S_IFREG | 0644;
        info->st_nlink = 1;
        info->st_size = static_cast<off_t>(config.size());
        return 0;
    }
    return -ENOENT;
}

int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
               fuse_readdir_flags) {
    if (std::string_view(path) != "/")
        return -ENOENT;
    fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "ActionConfig", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int ReadFile(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*) {
    if (std::string_view(path) != "/ActionConfig")
        return -ENOENT;
    if (offset >= static_cast<off_t>(config.size()))
        return 0;
    const size_t count = std::min(size, config.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, config.data() + offset, count);
    return static_cast<int>(count);
}

int NeverAnswer(const char*, struct statvfs*) {
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    fuse_operations operations{};
    operations.getattr = GetAttributes;
    operations.readdir = ReadFolder;
    operations.read = ReadFile;
    operations.statfs = NeverAnswer;
    char* args[] = {argv[0], const_cast<char*>("-f"), argv[1], nullptr};
    return fuse_main(3, args, &operations, nullptr);
}
