// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

// Root reads and writes past every permission, so a test of what permissions refuse runs its
// body as an ordinary user (nobody) while this lives, when the test runs as root; the test then
// opens to others the folders its case needs to reach.
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (::geteuid() == 0)
            switched = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    }
    ~OrdinaryUser() {
        // Root again for the rest of the test process (its clean-up among it).
        if (switched && ::seteuid(0) == 0 && ::setegid(0) != 0)
            ::_exit(3);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when the body would still run with root's rights.
    bool Active() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t nobody = 65534;
    bool switched = false;
};
