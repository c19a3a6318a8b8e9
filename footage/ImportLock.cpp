// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/ImportLock.h"

#include "platform/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace footage {

// Takes an exclusive flock on a file named after the card folder's device and inode, so that two
// paths to the same folder meet at one lock. Each early return leaves fd at -1 and sets both the
// sentence and the fault, so callers must ask Held before importing.
ImportLock::ImportLock(const std::filesystem::path& cardRoot) {
    struct stat card {};
    if (::stat(cardRoot.c_str(), &card) != 0) {
        const std::string why = std::strerror(errno);
        error = "can't reach the card: " + why;
        fault = {ImportProblem::CardUnreadable, {why}};
        return;
    }
    const auto folder = platform::RuntimeFolder();
    if (!folder) {
        error = "no private runtime folder for the import lock";
        fault = {ImportProblem::LockUnavailable, {"no private runtime folder"}};
        return;
    }
    const auto file = *folder / ("import-" + std::to_string(card.st_dev) + "-" +
                                 std::to_string(card.st_ino) + ".lock");
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const std::string why = std::strerror(errno);
        error = "can't make the import lock: " + why;
        fault = {ImportProblem::LockUnavailable, {why}};
        return;
    }
    // LOCK_NB refuses at once rather than waiting. The lock belongs to this open of the file, so a
    // second open in the same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // Makes Held false and keeps the destructor from closing the descriptor again.
        fd = -1;
        error = "another import of this card is running; it was left to finish";
        fault = {ImportProblem::ImportRunning, {}};
    }
}

ImportLock::~ImportLock() {
    if (fd >= 0)
        ::close(fd);
}

} // namespace footage
