// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareImage.h"

#include "platform/Descriptor.h"
#include "platform/OpenFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Raised for each name NewPartFile makes, so two downloads of one process differ in the last
// number while the process id separates processes. Atomic, so that concurrent calls can't draw the
// same number.
std::atomic<unsigned> partFilesMade{0};

bool SyncToDrive(const fs::path& path, int flags) {
    const int descriptor =
        platform::OpenWithoutWaiting(path, flags, 0, platform::OpenKind::RegularFileOrFolder);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // close stands first so that the descriptor is released even when fsync failed; either failure
    // makes the result false.
    return ::close(descriptor) == 0 && synced;
}

bool IsPartFileName(const std::string& name) {
    return name.starts_with(partFilePrefix);
}

// The process that made the part file `name`, when the name says ("...part-PID-N").
std::optional<pid_t> MakerOf(const std::string& name) {
    // For ".ActionCamera.bin.part-812-3" the rest is "-812-3", and parsing after the dash gives
    // 812. The name must already have passed IsPartFileName, as substr throws when the name is
    // shorter than the prefix.
    const std::string_view rest =
        std::string_view(name).substr(std::string_view(partFilePrefix).size());
    if (!rest.starts_with('-'))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
    // The end is tested before *end is read. Zero and negative numbers are refused because kill
    // would take them for process groups.
    if (error != std::errc() || end == rest.data() + rest.size() || *end != '-' || pid <= 0)
        return std::nullopt;
    return pid;
}

bool IsRunning(pid_t pid) {
    // Signal 0 delivers nothing and only checks the target. Another user's process fails with
    // EPERM yet exists, so only ESRCH means it is gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

fs::path ImageFile(const fs::path& driveRoot) {
    return driveRoot / imageFileName;
}

fs::path NewPartFile(const fs::path& driveRoot) {
    return driveRoot / (std::string(partFilePrefix) + "-" + std::to_string(::getpid()) + "-" +
                        std::to_string(++partFilesMade));
}

std::vector<fs::path> PartFilesOn(const fs::path& driveRoot) {
    std::vector<fs::path> parts;
    // An empty root is the working directory, as in every other path of the drive.
    const fs::path folder = driveRoot.empty() ? fs::path(".") : driveRoot;
    std::vector<platform::FolderEntry> entries;
    // A folder that can't be listed gives the same empty result as one without part files.
    if (platform::CurrentFileCalls().listFolder(folder.c_str(), entries) != 0)
        return parts;
    for (const platform::FolderEntry& entry : entries)
        if (IsPartFileName(entry.name))
            parts.push_back(driveRoot / entry.name);
    return parts;
}

void RemovePartFile(const fs::path& part) {
    struct stat status {};
    // Without AT_SYMLINK_NOFOLLOW a link to a regular file would pass the test and be removed.
    if (platform::StatPath(part, status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
        platform::CurrentFileCalls().unlink(part.c_str());
}

void RemoveLeftoverPartFiles(const fs::path& driveRoot) {
    for (const fs::path& part : PartFilesOn(driveRoot)) {
        const std::string name = part.filename().string();
        const auto maker = MakerOf(name);
        // The bare prefix names no maker and goes at once. A longer name without a readable
        // process id stays, as does one whose id now belongs to some other running process.
        if (name == partFilePrefix || (maker && !IsRunning(*maker)))
            RemovePartFile(part);
    }
}

bool MovePartFileToImage(const fs::path& part, const fs::path& driveRoot) {
    std::error_code error;
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link fails the test, and a link count above 1
    // shows a second name for the same bytes.
    const bool ownFile =
        ::lstat(part.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    if (ownFile && SyncToDrive(part, O_RDONLY))
        fs::rename(part, ImageFile(driveRoot), error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (error) {
        RemovePartFile(part);
        return false;
    }
    // The rename itself lives in the folder; a failure here leaves a complete image either way.
    SyncToDrive(driveRoot, O_RDONLY | O_DIRECTORY);
    return true;
}
