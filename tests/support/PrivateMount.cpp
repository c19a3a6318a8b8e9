// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PrivateMount.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <utility>

// Mounts short-lived file systems that only the test process sees. Both factories enter the
// private namespace first; its static result is worked out once and reused, so a failure is
// remembered too. `problem` holds what went wrong, while `where` is filled only after a mount
// succeeded and tells the destructor what to unmount.
std::string EnterPrivateNamespace() {
    static const std::string problem = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        // A new namespace inherits how mounts spread, so under a shared root later mounts would
        // still reach the outside.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts can't be made private: ") + std::strerror(errno);
        return {};
    }();
    return problem;
}

PrivateMount PrivateMount::Tmpfs(const std::filesystem::path& folder, int kilobytes) {
    PrivateMount mount;
    mount.problem = EnterPrivateNamespace();
    if (!mount.Mounted())
        return mount;
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        mount.problem = std::string("tmpfs mount failed: ") + std::strerror(errno);
    else
        mount.where = folder;
    return mount;
}

PrivateMount PrivateMount::ReadOnly(const std::filesystem::path& folder) {
    PrivateMount mount;
    mount.problem = EnterPrivateNamespace();
    if (!mount.Mounted())
        return mount;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        mount.problem = std::string("bind mount failed: ") + std::strerror(errno);
        return mount;
    }
    // Set before the remount, so that the bind mount is undone even when making it read-only
    // fails.
    mount.where = folder;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        mount.problem = std::string("read-only remount failed: ") + std::strerror(errno);
    return mount;
}

// `exchange` empties the source's `where`; otherwise its destructor would unmount the folder the
// new object now holds.
PrivateMount::PrivateMount(PrivateMount&& other) noexcept
    : where(std::exchange(other.where, {})), problem(std::move(other.problem)) {}

PrivateMount::~PrivateMount() {
    if (!where.empty())
        ::umount2(where.c_str(), MNT_DETACH);
}
