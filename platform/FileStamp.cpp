// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileStamp.h"

#include <sys/stat.h>

#include <chrono>

namespace platform {
namespace {

// Takes a file's identity, size and times from a single stat call and judges whether those times
// are old enough to rely on.
constexpr long long unsettledNs = 2'000'000'000LL;

long long Nanoseconds(const timespec& time) {
    return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
}

} // namespace

std::optional<FileStamp> fileStampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                     Nanoseconds(info.st_ctim)};
}

long long wallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool isSettled(const FileStamp& stamp, long long sinceNs) {
    return stamp.modifiedNs < sinceNs - unsettledNs && stamp.changedNs < sinceNs - unsettledNs;
}

} // namespace platform
