// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace platform {

// What the file system says about a file without reading it: enough to tell that it is the
// same file, neither replaced nor written since the stamp was taken, as long as the stamp is
// settled (see isSettled).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` leads to; nothing when it can't be learnt.
std::optional<FileStamp> fileStampOf(const std::filesystem::path& path);

// The wall clock in nanoseconds, as file times count it.
long long wallClockNs();

// True when the file had been left alone long enough before `sinceNs` for its stamp to show any
// later change. FAT, the camera drive's file system, keeps modification times in steps of two
// seconds: a file changed more recently may change again without its time moving.
bool isSettled(const FileStamp& stamp, long long sinceNs);

} // namespace platform
