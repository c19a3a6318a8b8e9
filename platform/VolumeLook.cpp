// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VolumeLook.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

// Looks that did not answer, by folder: the child still hangs there, so no second one follows.
std::mutex hangingMutex;
std::map<std::filesystem::path, pid_t> hanging;

// True when the earlier look at `folder` still hangs; reaps it once it ended.
bool StillHanging(const std::filesystem::path& folder) {
    const auto found = hanging.find(folder);
    if (found == hanging.end())
        return false;
    if (::waitpid(found->second, nullptr, WNOHANG) == 0)
        return true;
    hanging.erase(found);
    return false;
}

// Runs in the child: async-signal-safe calls only, as the parent may have other threads.
[[noreturn]] void LookInChild(const char* folder, const char* configFile, FreeSpace freeSpace,
                              int out) {
    // Keeps nothing of the parent's open: not its terminal, not the pipes of its own parent,
    // which would otherwise wait for this child too.
    ::close_range(0, static_cast<unsigned>(out) - 1, 0);
    ::close_range(static_cast<unsigned>(out) + 1, ~0U, 0);
    VolumeLook look;
    // Type and owner are what the path's own look-up brings back: the card is not asked again
    // for attributes that don't change (a card's driver answers each call in milliseconds).
    constexpr unsigned wanted = STATX_TYPE | STATX_UID;
    struct statx info {};
    if (::statx(AT_FDCWD, folder, AT_STATX_DONT_SYNC, wanted, &info) == 0) {
        look.exists = true;
        look.isFolder = S_ISDIR(info.stx_mode);
        look.owner = info.stx_uid;
    }
    look.holdsCamera = ::statx(AT_FDCWD, configFile, AT_STATX_DONT_SYNC, wanted, &info) == 0 &&
                       S_ISREG(info.stx_mode);
    struct statvfs volume {};
    if (freeSpace == FreeSpace::Look && ::statvfs(folder, &volume) == 0)
        look.bytesFree =
            static_cast<std::int64_t>(volume.f_bavail) * static_cast<std::int64_t>(volume.f_frsize);
    const bool written = ::write(out, &look, sizeof look) == static_cast<ssize_t>(sizeof look);
    ::_exit(written ? 0 : 1);
}

struct Pending {
    std::size_t index = 0;
    pid_t child = -1;
    int fd = -1;
};

void SayNotAnswering(const std::filesystem::path& folder) {
    std::cerr << program_invocation_short_name << ": " << folder.string()
              << ": the volume does not answer; it is left out\n";
}

} // namespace

std::vector<std::optional<VolumeLook>>
LookAtFolders(const std::vector<std::filesystem::path>& folders, std::chrono::milliseconds deadline,
              FreeSpace freeSpace) {
    std::vector<std::optional<VolumeLook>> looks(folders.size());
    std::vector<Pending> pending;
    std::lock_guard lock(hangingMutex);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (StillHanging(folders[i]))
            continue;
        // Made before the fork: the child must not allocate.
        const std::string folder = folders[i].string();
        const std::string configFile = (folders[i] / "ActionConfig").string();
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            continue;
        const pid_t child = ::fork();
        if (child == 0)
            LookInChild(folder.c_str(), configFile.c_str(), freeSpace, pipeEnds[1]);
        ::close(pipeEnds[1]);
        if (child < 0) {
            ::close(pipeEnds[0]);
            continue;
        }
        pending.push_back({i, child, pipeEnds[0]});
    }

    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!pending.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        std::vector<pollfd> waits;
        for (const Pending& look : pending)
            waits.push_back({look.fd, POLLIN, 0});
        const int ready = ::poll(waits.data(), waits.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        for (std::size_t w = waits.size(); w-- > 0;) {
            if (waits[w].revents == 0)
                continue;
            Pending done = pending[w];
            VolumeLook look;
            if (::read(done.fd, &look, sizeof look) == static_cast<ssize_t>(sizeof look))
                looks[done.index] = look;
            ::close(done.fd);
            ::waitpid(done.child, nullptr, 0);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(w));
        }
    }
    for (const Pending& late : pending) {
        // Killed, though a child stuck in such a file system dies only when it answers.
        ::kill(late.child, SIGKILL);
        ::close(late.fd);
        hanging[folders[late.index]] = late.child;
        SayNotAnswering(folders[late.index]);
    }
    return looks;
}

} // namespace platform
