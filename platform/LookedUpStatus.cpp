// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LookedUpStatus.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace platform {
namespace {

constexpr unsigned statusFields = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_UID;

std::optional<LookedUpStatus> StatusAt(int folder, const char* name, int flags) {
    struct statx status {};
    if (::statx(folder, name, flags | AT_STATX_DONT_SYNC, statusFields, &status) != 0)
        return std::nullopt;
    return LookedUpStatus{static_cast<mode_t>(status.stx_mode),
                          makedev(status.stx_dev_major, status.stx_dev_minor),
                          static_cast<ino_t>(status.stx_ino), static_cast<off_t>(status.stx_size),
                          static_cast<uid_t>(status.stx_uid)};
}

} // namespace

std::optional<LookedUpStatus> StatusOfName(const std::filesystem::path& path) {
    return StatusAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
}

std::optional<LookedUpStatus> StatusOfOpenFile(int fd) {
    return StatusAt(fd, "", AT_EMPTY_PATH);
}

} // namespace platform
