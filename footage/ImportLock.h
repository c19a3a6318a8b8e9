// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/ImportProblem.h"
#include <filesystem>

#include <string>

namespace footage {

// Held by the one import of a card that may run: a second import of the same card, in this
// process or another, is refused rather than copying the same files twice at once. The lock
// file lives in the user's runtime folder, never on the card, and is named after the card
// folder's device and inode; the system lets go of it however the process ends.
class ImportLock {
public:
    explicit ImportLock(const std::filesystem::path& cardRoot);
    ~ImportLock();
    ImportLock(const ImportLock&) = delete;
    ImportLock& operator=(const ImportLock&) = delete;

    bool Held() const { return fd >= 0; }
    const std::string& Error() const { return error; }
    const ImportFault& Fault() const { return fault; }

private:
    int fd = -1;
    std::string error;
    ImportFault fault;
};

} // namespace footage
