// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LookedUpStatus.h"

#include "platform/FileCalls.h"

#include <fcntl.h>

namespace platform {
namespace {

// Through the file-call seam, so that each look-up a card answers is counted.
std::optional<LookedUpStatus> StatusAt(int folder, const char* name, int flags) {
    struct stat status {};
    if (CurrentFileCalls().stat(folder, name, flags | AT_STATX_DONT_SYNC, &status) != 0)
        return std::nullopt;
    return LookedUpStatus{status.st_mode, status.st_dev, status.st_ino, status.st_size,
                          status.st_uid};
}

} // namespace

std::optional<LookedUpStatus> StatusOfName(const std::filesystem::path& path) {
    return StatusAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
}

std::optional<LookedUpStatus> StatusOfOpenFile(int fd) {
    return StatusAt(fd, "", AT_EMPTY_PATH);
}

} // namespace platform
