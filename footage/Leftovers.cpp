// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/Leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

namespace footage {
namespace {

constexpr std::string_view temporaryEnd = ".importing";

// A day folder's name, as the import makes them: "2026-12-15".
bool IsDayName(std::string_view name) {
    if (name.size() != 10)
        return false;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (at == 4 || at == 7 ? name[at] != '-'
                               : !std::isdigit(static_cast<unsigned char>(name[at])))
            return false;
    return true;
}

// The process of a temporary's name ".NAME.COPY.PID.importing" (or an older ".NAME.PID.importing");
// nothing when the name is not one.
std::optional<pid_t> ImporterOf(std::string_view name) {
    if (name.size() < 1 + temporaryEnd.size() || name[0] != '.' || !name.ends_with(temporaryEnd))
        return std::nullopt;
    name.remove_suffix(temporaryEnd.size());
    const std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size())
        return std::nullopt;
    const std::string_view digits = name.substr(dot + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

bool StillRuns(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::size_t RemoveFromDay(int dayFd) {
    DIR* day = ::fdopendir(dayFd);
    if (!day) {
        ::close(dayFd);
        return 0;
    }
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(day)) {
        const auto pid = ImporterOf(entry->d_name);
        struct stat info {};
        if (!pid || StillRuns(*pid) ||
            ::fstatat(::dirfd(day), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(::dirfd(day), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(day);
    return removed;
}

} // namespace

std::string TemporaryNameFor(const std::string& finalName) {
    // The cards of a rig import at once in one process, and cameras of one label that shot in
    // the same second give one final name: each copy gets a number of its own before the PID.
    static std::atomic<unsigned> copies{0};
    return "." + finalName + "." + std::to_string(++copies) + "." + std::to_string(::getpid()) +
           std::string(temporaryEnd);
}

std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& destination) {
    constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int rootFd = ::open(destination.c_str(), folderFlags);
    if (rootFd < 0)
        return 0;
    DIR* root = ::fdopendir(rootFd);
    if (!root) {
        ::close(rootFd);
        return 0;
    }
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(root)) {
        if (!IsDayName(entry->d_name))
            continue;
        const int dayFd = ::openat(::dirfd(root), entry->d_name, folderFlags);
        if (dayFd >= 0)
            removed += RemoveFromDay(dayFd);
    }
    ::closedir(root);
    return removed;
}

} // namespace footage
