// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Camera.h"

#include "config/ActionConfigFile.h"
#include "config/LockedUpdate.h"
#include "config/SaveFailureText.h"
#include "platform/FileCalls.h"
#include "platform/LookedUpStatus.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// How often, and how far apart, a missing "ActionConfig" is looked for before the camera fails:
// long enough for another program's rename over it to end.
constexpr int fileMissingLooks = 10;
constexpr std::chrono::milliseconds fileMissingPause{30};

// Why "ActionConfig" can't be read, in words for the shell; empty when it can.
std::string UnreadableBecause(const platform::FileResult& read) {
    switch (read.failure) {
    case platform::FileFailure::None:
        return {};
    case platform::FileFailure::TooLarge:
        return "\"ActionConfig\" is larger than " +
               std::to_string(platform::maxCardFileBytes >> 20) +
               " MiB; a camera's settings file is a few hundred bytes, so it is not read";
    case platform::FileFailure::NotAFile:
        return "\"ActionConfig\" is not a regular file (a FIFO, socket, device, or a link "
               "leading off the drive)";
    case platform::FileFailure::Unsettled:
        return "\"ActionConfig\" kept changing between reads, or read as no camera's file (a "
               "card handing back zeros, another program half-way through its write); nothing "
               "was written";
    default:
        return std::string("can't read \"ActionConfig\": ") +
               (read.error != 0 ? std::strerror(read.error) : "read error");
    }
}

} // namespace

Camera::Camera(fs::path cameraFolder) : folder(std::move(cameraFolder)) {}
Camera::~Camera() = default;
Camera::Camera(Camera&&) noexcept = default;
Camera& Camera::operator=(Camera&&) noexcept = default;

bool Camera::Fail(std::string reason) {
    error = std::move(reason);
    return false;
}

bool Camera::NamedMissing() {
    std::error_code status;
    if (!fs::is_directory(folder, status))
        return !Fail("no such folder");
    const fs::path file = ConfigFile();
    if (fs::is_directory(file, status))
        return !Fail("\"ActionConfig\" is a folder, not the camera's settings file");
    if (!fs::exists(file, status))
        return !Fail("no \"ActionConfig\" here: not a camera drive");
    return false;
}

bool Camera::FailUnreadable(const platform::FileResult& read) {
    if (NamedMissing())
        return false;
    const std::string why = UnreadableBecause(read);
    return Fail(why.empty() ? "can't read \"ActionConfig\"" : why);
}

bool Camera::Load() {
    // The store's read is the command's only one: every call costs a card milliseconds. A
    // camera whose file could not be read is never written from an empty store.
    store = std::make_unique<ActionConfigFile>(ConfigFile());
    if (!store->Loaded()) {
        const platform::FileResult read = store->ReadFailure();
        store.reset();
        return FailUnreadable(read);
    }
    return true;
}

bool Camera::CheckWritable() {
    const fs::path file = ConfigFile();
    // The folder's file system is the file's (a link may not lead out of the folder), and the
    // folder needs no look-up of a name on the card.
    struct statvfs volume {};
    if (platform::CurrentFileCalls().statvfs(folder.c_str(), &volume) == 0 &&
        (volume.f_flag & ST_RDONLY))
        return Fail("the drive is write-protected (mounted read-only)");
    // One look-up tells the mode and the owner of a plain file; a link is followed by stat.
    auto status = platform::StatusOfName(file);
    struct stat info {};
    if (status && S_ISLNK(status->mode))
        status = platform::StatPath(file, info) == 0
                     ? std::optional(platform::LookedUpStatus{
                           info.st_mode, info.st_dev, info.st_ino, info.st_size, info.st_uid})
                     : std::nullopt;
    // root could write past missing write bits; the camera's read-only mark is honoured anyway.
    if (status && (status->mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Fail("\"ActionConfig\" is marked read-only");
    // root may write any file with a write bit, the owner one with its own; anyone else is
    // asked of the file system.
    const uid_t user = ::geteuid();
    if (status && (user == 0 || status->owner == user)) {
        if (user == 0 || (status->mode & S_IWUSR) != 0)
            return true;
        return Fail(std::string("can't write \"ActionConfig\": ") + std::strerror(EACCES));
    }
    if (platform::CurrentFileCalls().access(file.c_str(), W_OK) != 0)
        return Fail(std::string("can't write \"ActionConfig\": ") + std::strerror(errno));
    return true;
}

bool Camera::Update(const std::function<void(ActionConfigFile& store)>& change) {
    // The lock comes first: a look at the file before it could meet another writer's rename.
    const platform::CameraWriteLock lock(folder, platform::cameraWriteLockWait);
    if (!lock.Held()) {
        const std::string busy = lock.Error();
        return !NamedMissing() && Fail(busy);
    }
    return Update(lock, change);
}

bool Camera::Update(const platform::CameraWriteLock& held,
                    const std::function<void(ActionConfigFile& store)>& change) {
    // The locked update reads the file; it is looked at beforehand, under the lock, only for
    // what a read can't tell (a read-only mark), and only a failure is looked at again to name
    // the fault. A program that does not take the lock may be renaming over the file: some card
    // drivers then show none for a moment, so a missing file is looked for again a while.
    UpdateResult result;
    for (int look = 1;; ++look) {
        const bool writable = CheckWritable();
        if (writable)
            // Not read back: the save waited for the card's flushes of the file and its folder.
            result = UpdateActionConfig(held, folder, change);
        const bool missing =
            writable ? result.outcome == UpdateOutcome::Unreadable && result.read.error == ENOENT
                     : !fs::exists(ConfigFile());
        if (!missing || look == fileMissingLooks) {
            if (!writable) {
                const std::string notWritable = error;
                return !NamedMissing() && Fail(notWritable);
            }
            break;
        }
        std::this_thread::sleep_for(fileMissingPause);
    }
    switch (result.outcome) {
    case UpdateOutcome::Busy:
        return Fail(result.lockError);
    case UpdateOutcome::Unreadable:
        return FailUnreadable(result.read);
    case UpdateOutcome::SaveFailed:
        // A refused save leaves the card's old text, which must not read as success.
        return Fail(SaveFailureText(result.save.failure));
    case UpdateOutcome::NotReadBack:
        return Fail("\"ActionConfig\" could not be read back after writing");
    case UpdateOutcome::NotKept:
        return Fail("\"ActionConfig\" could not be written");
    case UpdateOutcome::Unchanged:
    case UpdateOutcome::Saved:
        break;
    }
    return true;
}
