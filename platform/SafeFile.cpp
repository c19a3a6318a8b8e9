// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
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
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

FileResult failed(int error) {
    return FileResult{failureForError(error), error};
}

FileResult refused(FileFailure failure) {
    return FileResult{failure, 0};
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool writeAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = fileCalls().write(fd, bytes.data(), bytes.size());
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

fs::path temporaryNameFor(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    return folderOf(file) / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()) +
                             "-" + std::to_string(counter++));
}

// Gives the new file the old one's permission bits and FAT attributes (hidden stays hidden).
void copyLook(const fs::path& old, int fd) {
    struct stat oldStatus {};
    if (::stat(old.c_str(), &oldStatus) == 0)
        ::fchmod(fd, oldStatus.st_mode & 07777);
    const int oldFd = openWithoutWaiting(old, O_RDONLY);
    if (oldFd < 0)
        return;
    std::uint32_t attributes = 0;
    if (::ioctl(oldFd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0)
        ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attributes);
    ::close(oldFd);
}

// The process id in the tail "<pid>-<count>" of a temporary name; nothing for any other tail.
std::optional<pid_t> writerOf(std::string_view tail) {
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
void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".new-";
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(target), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const auto writer = writerOf(std::string_view(name).substr(prefix.size()));
        const bool gone =
            writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
        std::error_code ignored;
        if (gone && fs::is_regular_file(entry->symlink_status(ignored)))
            fs::remove(entry->path(), ignored);
    }
}

FileResult syncFolder(const fs::path& folder) {
    const int fd = fileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return failed(errno);
    Descriptor dir(fd);
    // Some file systems can't sync a folder (EINVAL); the rename is then as safe as they allow.
    if (fileCalls().fsync(dir.get()) != 0 && errno != EINVAL)
        return failed(errno);
    return {};
}

FileResult writeTemporary(const fs::path& temporary, const fs::path& target, bool targetExists,
                          std::string_view bytes) {
    const int fd = fileCalls().open(temporary.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed(errno);
    Descriptor out(fd);
    if (targetExists)
        copyLook(target, out.get());
    int error = 0;
    if (!writeAll(out.get(), bytes, error))
        return failed(error);
    if (fileCalls().fsync(out.get()) != 0)
        return failed(errno);
    if (out.close() != 0)
        return failed(errno);
    return {};
}

} // namespace

FileFailure failureForError(int error) {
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

std::optional<fs::path> regularFileInFolder(const fs::path& path) {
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
    const fs::path folder = fs::canonical(folderOf(path), error);
    if (error)
        return std::nullopt;
    const fs::path inside = target.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return target;
}

bool canOpenForReading(const fs::path& path) {
    const auto file = regularFileInFolder(path);
    if (!file)
        return false;
    const int fd = openWithoutWaiting(*file, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool readable =
        ::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) <= maxCardFileBytes;
    fileCalls().close(fd);
    return readable;
}

FileResult readWholeFile(const fs::path& path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    const auto file = regularFileInFolder(path);
    if (!file) {
        std::error_code error;
        return fs::exists(fs::symlink_status(path, error)) ? refused(FileFailure::NotAFile)
                                                           : failed(ENOENT);
    }
    const int fd = openWithoutWaiting(*file, O_RDONLY);
    if (fd < 0)
        return failed(errno);
    Descriptor in(fd);
    // Room for the whole file at once when its size is known; the loop still reads to the end,
    // and stops as soon as the file proves bigger than it said (a file still growing).
    struct stat info {};
    if (::fstat(in.get(), &info) == 0 && info.st_size > 0) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit)
            return refused(FileFailure::TooLarge);
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = fileCalls().read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return failed(error);
        }
        if (got == 0)
            return {};
        if (static_cast<size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return refused(FileFailure::TooLarge);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

FileResult replaceFile(const fs::path& path, std::string_view bytes, IfMissing ifMissing) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    const bool missing = status.type() == fs::file_type::not_found;
    if (error && !missing)
        return failed(error.value());
    fs::path target = path;
    if (missing) {
        if (ifMissing == IfMissing::Fail)
            return failed(ENOENT);
    } else {
        const auto file = regularFileInFolder(path);
        if (!file)
            return refused(FileFailure::NotAFile);
        target = *file;
    }

    const fs::path temporary = temporaryNameFor(target);
    FileResult result = writeTemporary(temporary, target, !missing, bytes);
    if (result && fileCalls().rename(temporary.c_str(), target.c_str()) != 0)
        result = failed(errno);
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    result = syncFolder(folderOf(target));
    if (result)
        removeStaleTemporaries(target);
    return result;
}

} // namespace platform
