// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareImage.h"

#include "platform/OpenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace {

// Takes a folder as well as a file, given O_DIRECTORY; fsync needs no write access, so a read-only
// descriptor is enough.
bool SyncToDrive(const std::filesystem::path& path, int flags) {
    const int descriptor =
        platform::openWithoutWaiting(path, flags, 0, platform::OpenKind::RegularFileOrFolder);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // close stands first so that the descriptor is released even when fsync failed.
    return ::close(descriptor) == 0 && synced;
}

} // namespace

std::filesystem::path ImageFile(const std::filesystem::path& driveRoot) {
    return driveRoot / imageFileName;
}

std::filesystem::path PartFile(const std::filesystem::path& driveRoot) {
    return driveRoot / partFileName;
}

void RemovePartFile(const std::filesystem::path& driveRoot) {
    std::error_code ignored;
    // The error code overload keeps a missing part file or a failed removal from throwing.
    std::filesystem::remove(PartFile(driveRoot), ignored);
}

bool MovePartFileToImage(const std::filesystem::path& driveRoot) {
    std::error_code error;
    // A missing part file fails here at the open, so rename never runs and the older image stays.
    if (SyncToDrive(PartFile(driveRoot), O_RDONLY))
        std::filesystem::rename(PartFile(driveRoot), ImageFile(driveRoot), error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (error) {
        RemovePartFile(driveRoot);
        return false;
    }
    // The rename itself lives in the folder; a failure here leaves a complete image either way.
    SyncToDrive(driveRoot, O_RDONLY | O_DIRECTORY);
    return true;
}
