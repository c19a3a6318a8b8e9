// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/LeftoverTemporaries.h"
#include "platform/LookedUpStatus.h"
#include "platform/OpenFile.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

FileResult Failed(int error) {
    return FileResult{FailureForError(error), error};
}

FileResult Refused(FileFailure failure) {
    return FileResult{failure, 0};
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = CurrentFileCalls().write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The FAT attributes of the old file, opened for them; nothing where it has none.
std::optional<std::uint32_t> FatAttributesOf(const fs::path& old, const LookedUpStatus& oldStatus) {
    const int oldFd =
        CurrentFileCalls().open(old.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (oldFd < 0)
        return std::nullopt;
    const Descriptor oldFile(oldFd);
    const auto opened = StatusOfOpenFile(oldFd);
    std::uint32_t attributes = 0;
    if (!opened || opened->inode != oldStatus.inode || !S_ISREG(opened->mode) ||
        ::ioctl(oldFd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0)
        return std::nullopt;
    return attributes;
}

// Gives the new file the old one's permission bits and FAT attributes (hidden stays hidden),
// each only where it differs. After a read by the caller, its attributes are what that read saw.
void CopyLook(const fs::path& old, const LookedUpStatus& oldStatus,
              const std::optional<SeenFile>& seen, int fd, const LookedUpStatus& landed) {
    if ((landed.mode & 07777) != (oldStatus.mode & 07777))
        ::fchmod(fd, oldStatus.mode & 07777);
    const auto attributes = seen ? seen->fatAttributes : FatAttributesOf(old, oldStatus);
    std::uint32_t present = 0;
    if (attributes &&
        (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &present) != 0 || present != *attributes)) {
        std::uint32_t wanted = *attributes;
        ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &wanted);
    }
}

// Flushes the folder, then tidies what killed saves of `names` left there, through the same
// descriptor.
FileResult SyncFolder(const fs::path& folder, std::span<const std::string> names) {
    const int fd = CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return Failed(errno);
    Descriptor dir(fd);
    // Some file systems can't sync a folder (EINVAL); the rename is then as safe as they allow.
    if (CurrentFileCalls().fsync(dir.Get()) != 0 && errno != EINVAL)
        return Failed(errno);
    if (!names.empty())
        RemoveLeftoverTemporariesOnce(dir.Get(), folder, names);
    return {};
}

// Where one file of a batch stands: refused, unchanged, or a temporary on its way.
struct Replacement {
    fs::path target;
    std::optional<LookedUpStatus> old; // the file written over, when there is one
    std::optional<SeenFile> seen;      // what the caller's read found of it
    fs::path temporary;
    std::optional<Descriptor> out;
    FileResult result;
    bool write = false;         // a temporary is being written
    bool folderMadeNow = false; // nothing of a killed save can be beside it
};

// Opens the temporary for `target` and writes `bytes` into it, not yet flushed. A temporary
// that did not land on `device` (when given) is removed unwritten.
FileResult WriteTemporary(Replacement& file, std::string_view bytes, std::optional<dev_t> device) {
    const int fd = CurrentFileCalls().open(
        file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failed(errno);
    file.out.emplace(fd);
    const auto landed = StatusOfOpenFile(fd);
    if (device && (!landed || landed->device != *device)) {
        file.out.reset();
        ::unlink(file.temporary.c_str());
        return Failed(ENODEV);
    }
    if (file.old && landed)
        CopyLook(file.target, *file.old, file.seen, file.out->Get(), *landed);
    int error = 0;
    if (!WriteAll(file.out->Get(), bytes, error))
        return Failed(error);
    return {};
}

FileResult FlushAndClose(Descriptor& out) {
    if (CurrentFileCalls().fsync(out.Get()) != 0)
        return Failed(errno);
    if (out.Close() != 0)
        return Failed(errno);
    return {};
}

// True when the file already holds exactly `bytes`; a file that can't be read is not.
bool AlreadyHolds(const fs::path& target, std::string_view bytes) {
    std::string present;
    return ReadWholeFile(target, present, bytes.size()) && present == bytes;
}

// Renames the flushed temporary over its file. Where there was no file, it takes the name only
// while nobody else has: a file another program made meanwhile is kept. A file system that
// can't refuse to replace gets one more look just before the rename.
FileResult PutInPlace(const Replacement& file) {
    const char* from = file.temporary.c_str();
    const char* to = file.target.c_str();
    if (file.old)
        return CurrentFileCalls().rename(from, to, 0) == 0 ? FileResult{} : Failed(errno);
    if (CurrentFileCalls().rename(from, to, RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST)
        return FileResult{FileFailure::ChangedElsewhere, EEXIST};
    if (errno != EINVAL && errno != ENOSYS)
        return Failed(errno);
    const int look = StatusOfName(file.target) ? EEXIST : errno;
    if (look == EEXIST)
        return FileResult{FileFailure::ChangedElsewhere, EEXIST};
    if (look != ENOENT)
        return Failed(look);
    return CurrentFileCalls().rename(from, to, 0) == 0 ? FileResult{} : Failed(errno);
}

// Runs `each(i)` for i below `count`, all at once when there are several: a card then works
// through the flushes together instead of answering one after the other.
template <typename Each> void RunAtOnce(std::size_t count, const Each& each) {
    if (count == 1) {
        each(0);
        return;
    }
    std::vector<std::jthread> threads;
    threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        try {
            threads.emplace_back([&each, i] { each(i); });
        } catch (const std::system_error&) {
            each(i); // no thread to be had: this one waits its turn
        }
    }
}

// The devices of the batch's anchors, each looked at once for all the files beside it.
class AnchorDevices {
public:
    // A file the caller has just read needs no look of its own.
    void Know(const fs::path& anchor, dev_t device) { known.emplace_back(anchor, device); }

    std::optional<dev_t> DeviceOf(const fs::path& anchor, int& error) {
        for (const auto& [path, device] : known)
            if (path == anchor)
                return device;
        const auto status = StatusOfName(anchor);
        if (!status) {
            error = errno == ENOENT ? ENODEV : errno;
            return std::nullopt;
        }
        known.emplace_back(anchor, status->device);
        return status->device;
    }

private:
    std::vector<std::pair<fs::path, dev_t>> known;
};

// Decides what becomes of one file: refused, left as it is, or a temporary written. The name is
// looked up once; only a link is looked at further.
void Prepare(Replacement& file, const FileToWrite& request, AnchorDevices& anchors) {
    const bool knownMissing = request.knownMissing || request.folderMadeNow;
    const auto status = request.seen   ? std::optional(request.seen->status)
                        : knownMissing ? std::nullopt
                                       : StatusOfName(request.path);
    const bool missing = knownMissing || (!status && errno == ENOENT);
    file.seen = request.seen;
    file.folderMadeNow = request.folderMadeNow;
    if (!status && !missing) {
        file.result = Failed(errno);
        return;
    }
    file.target = request.path;
    if (missing) {
        if (request.ifMissing == IfMissing::Fail) {
            file.result = Failed(ENOENT);
            return;
        }
    } else {
        file.old = status;
        if (!S_ISREG(status->mode)) {
            const auto regular = RegularFileInFolder(request.path);
            file.old = regular ? StatusOfName(*regular) : std::nullopt;
            if (!file.old || !S_ISREG(file.old->mode)) {
                file.result = Refused(FileFailure::NotAFile);
                return;
            }
            file.target = *regular;
        }
        if (!request.knownToDiffer && AlreadyHolds(file.target, request.bytes))
            return;
    }
    // The anchor is looked at before the temporary is made, so a card that goes in between
    // shows as another device.
    std::optional<dev_t> device;
    if (request.onDeviceOf.empty() || request.onDeviceOf == request.path) {
        if (file.old)
            device = file.old->device;
    } else {
        int error = 0;
        device = anchors.DeviceOf(request.onDeviceOf, error);
        if (!device) {
            file.result = Failed(error);
            return;
        }
    }
    file.temporary = TemporaryNameFor(file.target);
    file.write = true;
    file.result = WriteTemporary(file, request.bytes, device);
}

// Opens the regular file `path` names for reading, taking its status from the open: one open
// by path that follows no link, and only for a link there the look at where it leads, which
// `followedLink` then tells.
int OpenForReading(const fs::path& path, struct stat& info, int folderFd, bool& followedLink) {
    followedLink = false;
    const int fd =
        folderFd >= 0
            ? OpenWithoutWaitingIn(folderFd, path.filename(), O_RDONLY | O_NOFOLLOW,
                                   OpenKind::RegularFile, &info)
            : OpenWithoutWaiting(path, O_RDONLY | O_NOFOLLOW, 0, OpenKind::RegularFile, &info);
    if (fd >= 0 || errno != ELOOP)
        return fd;
    const auto target = RegularFileInFolder(path);
    if (!target) {
        errno = ELOOP;
        return -1;
    }
    followedLink = true;
    return OpenWithoutWaiting(*target, O_RDONLY | O_NOFOLLOW, 0, OpenKind::RegularFile, &info);
}

SeenFile SeenThrough(int fd, const struct stat& info) {
    SeenFile seen{LookedUpStatus{info.st_mode, info.st_dev, info.st_ino, info.st_size, info.st_uid},
                  std::nullopt};
    std::uint32_t attributes = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0)
        seen.fatAttributes = attributes;
    return seen;
}

} // namespace

FileFailure FailureForError(int error) {
    switch (error) {
    case 0:
        return FileFailure::None;
    case EROFS:
    case EACCES:
    case EPERM:
        return FileFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileFailure::NoSpace;
    case EISDIR:
    case ELOOP:
    case ENXIO:
        return FileFailure::NotAFile;
    default:
        return FileFailure::Disconnected;
    }
}

std::optional<fs::path> RegularFileInFolder(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return std::nullopt;
    if (fs::is_regular_file(status))
        return path;
    if (!fs::is_symlink(status))
        return std::nullopt;
    const fs::path target = fs::canonical(path, error);
    if (error || !fs::is_regular_file(target, error))
        return std::nullopt;
    const fs::path folder = fs::canonical(FolderOf(path), error);
    if (error)
        return std::nullopt;
    const fs::path inside = target.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return target;
}

FileStamp StampOf(const struct stat& status) {
    return FileStamp{status.st_dev, status.st_ino, status.st_size,
                     status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

bool CanOpenForReading(const fs::path& path) {
    struct stat info {};
    bool followedLink = false;
    const int fd = OpenForReading(path, info, -1, followedLink);
    if (fd < 0)
        return false;
    CurrentFileCalls().close(fd);
    return static_cast<std::uintmax_t>(info.st_size) <= maxCardFileBytes;
}

FileResult ReadWholeFile(const fs::path& path, std::string& bytes, std::size_t limit) {
    return ReadWholeFile(path, bytes, ReadOptions{limit});
}

FileResult ReadWholeFile(const fs::path& path, std::string& bytes, const ReadOptions& options) {
    bytes.clear();
    if (options.seen)
        options.seen->reset();
    struct stat info {};
    bool followedLink = false;
    const int fd = OpenForReading(path, info, options.folderFd, followedLink);
    if (fd < 0)
        return Failed(errno);
    Descriptor in(fd);
    if (options.stamp)
        *options.stamp = StampOf(info);
    if (options.makeHidden)
        SetHiddenAttributeOf(in.Get());
    const std::size_t limit = options.limit;
    const auto size = static_cast<std::size_t>(info.st_size);
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return Refused(FileFailure::TooLarge);
    bytes.reserve(size);
    char buffer[65536];
    for (;;) {
        // One byte more than the size the open found: a read that stops short at that size is
        // the whole file, with no further call to find its end (each is a request on FUSE). A
        // file that proves bigger than it said is read on to its end.
        const std::size_t ask =
            bytes.size() <= size ? std::min(size + 1 - bytes.size(), sizeof buffer) : sizeof buffer;
        const ssize_t got = CurrentFileCalls().read(in.Get(), buffer, ask);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return Failed(error);
        }
        const bool whole = static_cast<std::size_t>(got) < ask &&
                           bytes.size() + static_cast<std::size_t>(got) == size;
        if (static_cast<std::size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return Refused(FileFailure::TooLarge);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (got == 0 || whole) {
            if (options.seen && !followedLink)
                *options.seen = SeenThrough(in.Get(), info);
            return {};
        }
    }
}

std::vector<FileResult> ReplaceFiles(std::span<const FileToWrite> files) {
    std::vector<Replacement> batch(files.size());
    AnchorDevices anchors;
    for (const FileToWrite& file : files)
        if (file.seen)
            anchors.Know(file.path, file.seen->status.device);
    for (std::size_t i = 0; i < files.size(); ++i)
        Prepare(batch[i], files[i], anchors);

    std::vector<Replacement*> written;
    for (Replacement& file : batch)
        if (file.write && file.result)
            written.push_back(&file);
    RunAtOnce(written.size(),
              [&](std::size_t i) { written[i]->result = FlushAndClose(*written[i]->out); });

    // Each new file is whole on the device before its name moves: old or new, never torn.
    std::vector<fs::path> folders;
    for (Replacement& file : batch) {
        if (!file.write)
            continue;
        if (file.result)
            file.result = PutInPlace(file);
        if (!file.result) {
            file.out.reset();
            ::unlink(file.temporary.c_str());
            file.write = false;
        } else if (std::find(folders.begin(), folders.end(), FolderOf(file.target)) ==
                   folders.end()) {
            folders.push_back(FolderOf(file.target));
        }
    }

    // One flush per folder makes every rename in it last.
    std::vector<std::vector<std::string>> namesIn(folders.size());
    for (const Replacement& file : batch)
        if (file.write && !file.folderMadeNow)
            namesIn[static_cast<std::size_t>(
                        std::find(folders.begin(), folders.end(), FolderOf(file.target)) -
                        folders.begin())]
                .push_back(file.target.filename().string());
    std::vector<FileResult> folderResults(folders.size());
    RunAtOnce(folders.size(),
              [&](std::size_t i) { folderResults[i] = SyncFolder(folders[i], namesIn[i]); });
    std::vector<FileResult> results;
    results.reserve(batch.size());
    for (Replacement& file : batch) {
        if (file.write) {
            const auto folder = std::find(folders.begin(), folders.end(), FolderOf(file.target));
            file.result = folderResults[static_cast<std::size_t>(folder - folders.begin())];
        }
        results.push_back(file.result);
    }
    return results;
}

FileResult ReplaceFile(const fs::path& path, std::string_view bytes, IfMissing ifMissing) {
    const FileToWrite file{path, bytes, ifMissing};
    return ReplaceFiles(std::span(&file, 1)).front();
}

} // namespace platform
