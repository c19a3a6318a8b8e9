// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/OpenFile.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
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

fs::path TemporaryNameFor(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    return FolderOf(file) / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()) +
                             "-" + std::to_string(counter++));
}

// Gives the new file the old one's permission bits and FAT attributes (hidden stays hidden).
void CopyLook(const fs::path& old, int fd) {
    struct stat oldStatus {};
    if (StatPath(old, oldStatus) == 0)
        ::fchmod(fd, oldStatus.st_mode & 07777);
    const int oldFd = OpenWithoutWaiting(old, O_RDONLY);
    if (oldFd < 0)
        return;
    std::uint32_t attributes = 0;
    if (::ioctl(oldFd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0)
        ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attributes);
    ::close(oldFd);
}

// The process id in the tail "<pid>-<count>" of a temporary name; nothing for any other tail.
std::optional<pid_t> WriterOf(std::string_view tail) {
    const std::size_t dash = tail.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 9 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
        !digits(tail.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stoi(std::string(tail.substr(0, dash))));
}

// A save killed half-way leaves its temporary file behind. Ours (this file's name, written by a
// process that no longer runs) go with the next save that succeeds; no other file ever does.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".new-";
    const fs::path folder = FolderOf(target);
    std::vector<FolderEntry> entries;
    if (CurrentFileCalls().listFolder(folder.c_str(), entries) != 0)
        return;
    for (const FolderEntry& entry : entries) {
        if (!entry.name.starts_with(prefix))
            continue;
        const auto writer = WriterOf(std::string_view(entry.name).substr(prefix.size()));
        const bool gone =
            writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
        struct stat status {};
        if (gone && StatPath(folder / entry.name, status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            CurrentFileCalls().unlink((folder / entry.name).c_str());
    }
}

FileResult SyncFolder(const fs::path& folder) {
    const int fd = CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return Failed(errno);
    Descriptor dir(fd);
    // Some file systems can't sync a folder (EINVAL); the rename is then as safe as they allow.
    if (CurrentFileCalls().fsync(dir.Get()) != 0 && errno != EINVAL)
        return Failed(errno);
    return {};
}

// Where one file of a batch stands: refused, unchanged, or a temporary on its way.
struct Replacement {
    fs::path target;
    fs::path temporary;
    std::optional<Descriptor> out;
    FileResult result;
    bool write = false; // a temporary is being written
};

// Opens the temporary for `target` and writes `bytes` into it, not yet flushed. A temporary
// that did not land on `device` (when given) is removed unwritten.
FileResult WriteTemporary(Replacement& file, bool targetExists, std::string_view bytes,
                          std::optional<dev_t> device) {
    const int fd = CurrentFileCalls().open(
        file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failed(errno);
    file.out.emplace(fd);
    struct stat landed {};
    if (device && (StatOpenFile(fd, landed) != 0 || landed.st_dev != *device)) {
        file.out.reset();
        CurrentFileCalls().unlink(file.temporary.c_str());
        return Failed(ENODEV);
    }
    if (targetExists)
        CopyLook(file.target, file.out->Get());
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

// Decides what becomes of one file: refused, left as it is, or a temporary written.
void Prepare(Replacement& file, const FileToWrite& request) {
    struct stat status {};
    const bool looked = StatPath(request.path, status, AT_SYMLINK_NOFOLLOW) == 0;
    const bool missing = !looked && errno == ENOENT;
    if (!looked && !missing) {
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
        const auto regular = RegularFileInFolder(request.path);
        if (!regular) {
            file.result = Refused(FileFailure::NotAFile);
            return;
        }
        file.target = *regular;
        if (AlreadyHolds(file.target, request.bytes))
            return;
    }
    // The anchor is looked at before the temporary is made, so a card that goes in between
    // shows as another device.
    std::optional<dev_t> device;
    if (const fs::path anchor =
            request.onDeviceOf.empty() && !missing ? file.target : request.onDeviceOf;
        !anchor.empty()) {
        struct stat anchored {};
        if (StatPath(anchor, anchored) != 0) {
            file.result = Failed(errno == ENOENT ? ENODEV : errno);
            return;
        }
        device = anchored.st_dev;
    }
    file.temporary = TemporaryNameFor(file.target);
    file.write = true;
    file.result = WriteTemporary(file, !missing, request.bytes, device);
}

// Opens the regular file `path` names for reading, taking its status from the open: one open
// by path that follows no link, and only for a link there the look at where it leads.
int OpenForReading(const fs::path& path, struct stat& info, int folderFd = -1) {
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
    return OpenWithoutWaiting(*target, O_RDONLY | O_NOFOLLOW, 0, OpenKind::RegularFile, &info);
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
    const int fd = OpenForReading(path, info);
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
    struct stat info {};
    const int fd = OpenForReading(path, info, options.folderFd);
    if (fd < 0)
        return Failed(errno);
    Descriptor in(fd);
    if (options.stamp)
        *options.stamp = StampOf(info);
    if (options.makeHidden)
        SetHiddenAttributeOf(in.Get());
    // A file whose size is known is read up to that size and no further: the bytes it held when
    // it was opened. Asking past the size would have a card's driver ask the card for the size
    // again at every read. A file that tells no size (0) is read to its end.
    const std::size_t limit = options.limit;
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit)
        return Refused(FileFailure::TooLarge);
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    while (size == 0 || bytes.size() < size) {
        const std::size_t wanted =
            size == 0 ? sizeof buffer
                      : std::min(sizeof buffer, static_cast<size_t>(size) - bytes.size());
        const ssize_t got = CurrentFileCalls().read(in.Get(), buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return Failed(error);
        }
        if (got == 0)
            break;
        if (static_cast<size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return Refused(FileFailure::TooLarge);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return {};
}

std::vector<FileResult> ReplaceFiles(std::span<const FileToWrite> files) {
    std::vector<Replacement> batch(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        Prepare(batch[i], files[i]);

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
        if (file.result &&
            CurrentFileCalls().rename(file.temporary.c_str(), file.target.c_str()) != 0)
            file.result = Failed(errno);
        if (!file.result) {
            file.out.reset();
            CurrentFileCalls().unlink(file.temporary.c_str());
            file.write = false;
        } else if (std::find(folders.begin(), folders.end(), FolderOf(file.target)) ==
                   folders.end()) {
            folders.push_back(FolderOf(file.target));
        }
    }

    // One flush per folder makes every rename in it last.
    std::vector<FileResult> folderResults(folders.size());
    RunAtOnce(folders.size(), [&](std::size_t i) { folderResults[i] = SyncFolder(folders[i]); });
    std::vector<FileResult> results;
    results.reserve(batch.size());
    for (Replacement& file : batch) {
        if (file.write) {
            const auto folder = std::find(folders.begin(), folders.end(), FolderOf(file.target));
            file.result = folderResults[static_cast<std::size_t>(folder - folders.begin())];
        }
        if (file.write && file.result)
            RemoveStaleTemporaries(file.target);
        results.push_back(file.result);
    }
    return results;
}

FileResult ReplaceFile(const fs::path& path, std::string_view bytes, IfMissing ifMissing) {
    const FileToWrite file{path, bytes, ifMissing};
    return ReplaceFiles(std::span(&file, 1)).front();
}

} // namespace platform
