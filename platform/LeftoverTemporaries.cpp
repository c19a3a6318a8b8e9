// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LeftoverTemporaries.h"

#include "platform/LookedUpStatus.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string PrefixOf(const std::string& name) {
    return "." + name + ".new-";
}

// The process id in the tail "<pid>-<count>" of a temporary name; nothing for any other tail.
std::optional<pid_t> WriterOf(std::string_view tail) {
    const std::size_t dash = tail.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 9 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
        !digits(tail.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stoi(std::string(tail.substr(0, dash))));
}

bool WriterGone(pid_t writer) {
    return writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

struct Entry {
    std::string name;
    unsigned char type;
};

// The folder's entries, read through `folderFd` itself: no second open, no status call.
std::vector<Entry> EntriesOf(int folderFd) {
    const int listing = ::dup(folderFd);
    if (listing < 0)
        return {};
    std::vector<Entry> entries;
    alignas(dirent64) char buffer[16384];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, listing, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            entries.push_back({entry->d_name, entry->d_type});
            at += entry->d_reclen;
        }
    }
    ::close(listing);
    return entries;
}

bool IsRegularFile(const Entry& entry, const fs::path& folder) {
    if (entry.type != DT_UNKNOWN)
        return entry.type == DT_REG;
    const auto status = StatusOfName(folder / entry.name);
    return status && S_ISREG(status->mode);
}

// The folders and names tidied so far by this process, and when: by the folder's device, inode
// and absolute path, since a removed folder's inode comes back for the next one, and every FAT
// card's root has the same inode on the same reader. A folder is tidied again after a while, so
// a long-running process (the watch) also tidies a card that took another's place.
using TidiedKey = std::tuple<dev_t, ino_t, std::string, std::string>;
constexpr auto tidyAgainAfter = std::chrono::minutes(10);
std::mutex tidiedMutex;
std::map<TidiedKey, std::chrono::steady_clock::time_point> tidied;

std::string AbsoluteFolder(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, error);
    return (error ? folder : absolute).lexically_normal().string();
}

} // namespace

fs::path TemporaryNameFor(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return folder / (PrefixOf(file.filename().string()) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
}

void RemoveLeftoverTemporariesOnce(int folderFd, const fs::path& folder,
                                   std::span<const std::string> names) {
    const auto status = StatusOfOpenFile(folderFd);
    if (!status)
        return;
    std::vector<std::string> untidied;
    {
        const std::string where = AbsoluteFolder(folder);
        const auto now = std::chrono::steady_clock::now();
        const std::lock_guard lock(tidiedMutex);
        for (const std::string& name : names) {
            const auto [at, added] =
                tidied.try_emplace({status->device, status->inode, where, name}, now);
            if (added || now - at->second >= tidyAgainAfter) {
                at->second = now;
                untidied.push_back(name);
            }
        }
    }
    if (untidied.empty())
        return;
    for (const Entry& entry : EntriesOf(folderFd)) {
        for (const std::string& name : untidied) {
            const std::string prefix = PrefixOf(name);
            if (!entry.name.starts_with(prefix))
                continue;
            const auto writer = WriterOf(std::string_view(entry.name).substr(prefix.size()));
            if (writer && WriterGone(*writer) && IsRegularFile(entry, folder))
                ::unlinkat(folderFd, entry.name.c_str(), 0);
        }
    }
}

} // namespace platform
