// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// What a file is (its type and permission bits, device, inode and size) as the look-up of its
// name or its open just told the kernel, without asking the file system again: on a card mounted
// through FUSE with nothing cached, a plain stat after a look-up is a second request to the card.
// Local file systems answer from memory either way. Nothing when the name does not resolve.
struct LookedUpStatus {
    mode_t mode = 0;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    uid_t owner = 0;
};

// A regular file as a read just found it, for a write that follows under the same lock: its
// status and its FAT attributes (nothing where the file system has none), taken from the
// read's own descriptor.
struct SeenFile {
    LookedUpStatus status;
    std::optional<std::uint32_t> fatAttributes;
};

// The status of `path` itself (a link is not followed).
std::optional<LookedUpStatus> StatusOfName(const std::filesystem::path& path);

// The status of the open descriptor `fd`.
std::optional<LookedUpStatus> StatusOfOpenFile(int fd);

} // namespace platform
