// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

// For tests of what lives in /tmp and of what another user can do there: run inside a child
// process (see RunWithin), so that neither the mount nor the user change outlives it.

inline constexpr uid_t otherUser = 65534; // nobody
inline constexpr int cannotRunHere = 77;

// Gives the calling process an empty /tmp of its own (a private mount) and runs `body`: 0 when it
// returned true, 1 when not, CannotRunHere without root. XDG_RUNTIME_DIR is unset, and so is
// TMPDIR: a temporary folder given under the old /tmp is out of sight, the new /tmp serves.
inline int InPrivateTmp(const std::function<bool()>& body) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0)
        return cannotRunHere;
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("TMPDIR");
    return body() ? 0 : 1;
}

// Runs `body` as the other user in a child of its own; true when it returned true.
inline bool AsOtherUser(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
