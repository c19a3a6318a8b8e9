// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view namePrefix = "action-companion-firmware.";

// The process of a scratch folder's name "action-companion-firmware.PID.XXXXXX"; nothing for
// any other name.
std::optional<pid_t> ProcessOfName(std::string_view name) {
    if (!name.starts_with(namePrefix))
        return std::nullopt;
    name.remove_prefix(namePrefix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    if (error != std::errc() || end != name.data() + dot || pid <= 0)
        return std::nullopt;
    return pid;
}

bool StillRuns(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// True when the entry is a folder of this user that nobody holds locked. Its lock outlives a
// number that another PID namespace may reuse, so a live holder is never taken for a dead one.
bool IsUnheldFolderOfMine(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool unheld = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
                        info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unheld;
}

} // namespace

std::size_t RemoveStaleScratchFolders(const std::filesystem::path& temporaryFolder) {
    DIR* folder = ::opendir(temporaryFolder.c_str());
    if (!folder)
        return 0;
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const auto pid = ProcessOfName(entry->d_name);
        if (!pid || StillRuns(*pid) || !IsUnheldFolderOfMine(::dirfd(folder), entry->d_name))
            continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(temporaryFolder / entry->d_name, ignored) > 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    RemoveStaleScratchFolders(temporary);
    std::string pattern =
        (temporary / (std::string(namePrefix) + std::to_string(::getpid()) + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return;
    path = pattern;
    lock = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
    if (lock >= 0)
        ::close(lock);
}
