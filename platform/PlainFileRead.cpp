// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainFileRead.h"

#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
#include "platform/LookedUpStatus.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

namespace platform {

FileResult ReadPlainFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit,
                         std::optional<SeenFile>* seen) {
    bytes.clear();
    if (seen)
        seen->reset();
    // The name is looked at before the open, so no device or FIFO is ever opened.
    const auto named = StatusOfName(path);
    if (!named && errno == ENOENT)
        return FileResult{FailureForError(ENOENT), ENOENT};
    if (!named || !S_ISREG(named->mode))
        return ReadWholeFile(path, bytes, limit);
    const int fd =
        CurrentFileCalls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return FileResult{FailureForError(errno), errno};
    Descriptor in(fd);
    const auto opened = StatusOfOpenFile(fd);
    if (!opened || !S_ISREG(opened->mode) || opened->inode != named->inode)
        return ReadWholeFile(path, bytes, limit);
    if (static_cast<std::uintmax_t>(opened->size) > limit)
        return FileResult{FileFailure::TooLarge, 0};
    bytes.reserve(static_cast<std::size_t>(opened->size));
    const auto size = static_cast<std::size_t>(opened->size);
    char buffer[65536];
    for (;;) {
        // One byte more than the size the open found: a read that stops short at that size is
        // the whole file, with no further call to find its end (each is a request on FUSE).
        const std::size_t ask =
            bytes.size() <= size ? std::min(size + 1 - bytes.size(), sizeof buffer) : sizeof buffer;
        const ssize_t got = CurrentFileCalls().read(fd, buffer, ask);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return FileResult{FailureForError(error), error};
        }
        const bool whole = static_cast<std::size_t>(got) < ask &&
                           bytes.size() + static_cast<std::size_t>(got) == size;
        if (whole)
            bytes.append(buffer, static_cast<std::size_t>(got));
        if (got == 0 || whole) {
            if (seen) {
                std::uint32_t attributes = 0;
                *seen = SeenFile{*opened, std::nullopt};
                if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0)
                    (*seen)->fatAttributes = attributes;
            }
            return {};
        }
        if (static_cast<std::size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return FileResult{FileFailure::TooLarge, 0};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace platform
