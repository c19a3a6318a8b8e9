// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainFileRead.h"

#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
#include "platform/LookedUpStatus.h"

#include <fcntl.h>

#include <cerrno>

namespace platform {

FileResult ReadPlainFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    // The name is looked at before the open, so no device or FIFO is ever opened.
    const auto named = StatusOfName(path);
    if (!named || !S_ISREG(named->mode))
        return readWholeFile(path, bytes, limit);
    const int fd =
        fileCalls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return FileResult{failureForError(errno), errno};
    Descriptor in(fd);
    const auto opened = StatusOfOpenFile(fd);
    if (!opened || !S_ISREG(opened->mode) || opened->inode != named->inode)
        return readWholeFile(path, bytes, limit);
    if (static_cast<std::uintmax_t>(opened->size) > limit)
        return FileResult{FileFailure::TooLarge, 0};
    bytes.reserve(static_cast<std::size_t>(opened->size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = fileCalls().read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return FileResult{failureForError(error), error};
        }
        if (got == 0)
            return {};
        if (static_cast<std::size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return FileResult{FileFailure::TooLarge, 0};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace platform
