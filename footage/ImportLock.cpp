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

ImportLock::ImportLock(const std::filesystem::path& cardRoot) {
    struct stat card {};
    if (::stat(cardRoot.c_str(), &card) != 0) {
        error = "can't reach the card: " + std::string(std::strerror(errno));
        return;
    }
    const auto folder = platform::runtimeFolder();
    if (!folder) {
        error = "no private runtime folder for the import lock";
        return;
    }
    const auto file = *folder / ("import-" + std::to_string(card.st_dev) + "-" +
                                 std::to_string(card.st_ino) + ".lock");
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "can't make the import lock: " + std::string(std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
        error = "another import of this card is running; it was left to finish";
    }
}

ImportLock::~ImportLock() {
    if (fd >= 0)
        ::close(fd);
}

} // namespace footage
