// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LookedUpStatus.h"

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why a file of the camera drive could not be read or written, in the terms the user is told.
enum class FileFailure {
    None,
    ReadOnly,     // write-protected card, read-only file system, no permission
    NoSpace,      // the card is full
    Disconnected, // the drive or the file went away, or the card stopped answering
    NotAFile,     // a folder, a FIFO, a socket, a device, or a link that leads out of its folder
    TooLarge,     // bigger than any file of its kind can be; refused before it is read
    Unsettled,    // its bytes kept changing between reads, or read as no whole file of its kind
    ChangedElsewhere, // another program changed it since it was read; not written over
};

// The most any file the program reads on a card may hold: the camera's settings file is a few
// hundred bytes, the language files a few KiB. A bigger file is refused unread.
inline constexpr std::size_t maxCardFileBytes = 1 << 20;

struct FileResult {
    FileFailure failure = FileFailure::None;
    int error = 0; // the errno behind the failure, 0 when the check itself refused

    explicit operator bool() const { return failure == FileFailure::None; }
};

// The failure a system error number stands for.
FileFailure FailureForError(int error);

// The regular file that `path` names: `path` itself, or where a symbolic link there leads when
// that is a regular file inside the link's own folder. Nothing for a missing path, a folder, a
// device, a dangling link or a link leading out of its folder.
std::optional<std::filesystem::path> RegularFileInFolder(const std::filesystem::path& path);

// True when `path` names a regular file (as above) of at most maxCardFileBytes that can be opened
// for reading, found without waiting on it: the one rule for "the camera's file is there".
bool CanOpenForReading(const std::filesystem::path& path);

// What identifies one state of a file: a file changed or replaced since shows another stamp
// (unless a driver keeps its time and size across an edit, which the callers allow for).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file's status as stat(2) gives it.
FileStamp StampOf(const struct stat& status);

struct ReadOptions {
    std::size_t limit = maxCardFileBytes;
    // Gets the stamp of the file the bytes were read from, taken from the same open.
    FileStamp* stamp = nullptr;
    // Gives the file exactly the FAT "hidden" attribute through the read's own descriptor,
    // only when it doesn't have it yet (see SetHiddenAttribute).
    bool makeHidden = false;
    // The descriptor of the file's folder when the caller holds it open: the file is opened by
    // its name in there, without looking the folder up again.
    int folderFd = -1;
    // Gets what the read found of the file it read whole, its status and FAT attributes from
    // the read's own descriptor, for a write that follows (see FileToWrite::seen); nothing for a
    // file read through a link or not read whole.
    std::optional<SeenFile>* seen = nullptr;
};

// Reads the whole regular file (as above) into `bytes`, never waiting on a FIFO or device. A read
// error fails the whole read, so nobody mistakes the first half of a file for all of it; a file
// of more than `limit` bytes fails as TooLarge without holding more than that in memory.
// The file is opened once, by its path and without following a link there; only a link is then
// looked at further. A missing file fails as Disconnected with ENOENT.
FileResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                         std::size_t limit = maxCardFileBytes);
FileResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                         const ReadOptions& options);

enum class IfMissing { Create, Fail };

// Replaces the file with `bytes` so that at every instant it holds either its old or its new
// complete content: the bytes go to a temporary file in the same folder, which is flushed to
// the device, renamed over the file (keeping its permissions and FAT attributes), and the folder
// is flushed too. Only regular files are written (a link is followed only as far as
// RegularFileInFolder allows); a missing file is created or, with IfMissing::Fail, reported as
// Disconnected. On failure the old file is untouched and no temporary file is left; after the
// first success in this process, temporary files of this name that a killed save left behind
// are removed (see RemoveLeftoverTemporariesOnce).
// Nothing is written on another file system than the file's anchor (see FileToWrite): a card
// unmounted under its folder leaves the folder's path leading to the PC's disk, and a write
// begun on the card and going on there fails as Disconnected, leaving nothing behind.
// A file that already holds exactly `bytes` is left alone: nothing is written or flushed.
FileResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                       IfMissing ifMissing = IfMissing::Create);

struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
    IfMissing ifMissing = IfMissing::Create;
    // A file of the same card (its "ActionConfig"): the new file must land on the file system
    // that holds it. Left empty, a file that exists is its own anchor.
    std::filesystem::path onDeviceOf = {};
    // The caller has just read the file and found other bytes: they are not read again before
    // the write (this only spares a write of bytes the file holds already; at worst a file
    // another program made equal meanwhile is written once more).
    bool knownToDiffer = false;
    // The file as the caller's read just found it ("ActionConfig" under the camera's write lock,
    // "setting.ini" for a language choice): its name is not looked up again, nor the old file
    // opened for its attributes, and its device serves as the anchor's when it is one.
    std::optional<SeenFile> seen = {};
    // The caller found no file of this name a moment ago: it is not looked up again. As for
    // every file that had none, the new one is put in place only where no file of the name has
    // appeared meanwhile (another program's is kept, and the result is ChangedElsewhere).
    bool knownMissing = false;
    // The caller made the file's folder just now: no file is there yet (as knownMissing) and no
    // killed save can have left anything in it to tidy.
    bool folderMadeNow = false;
};

// Replaces each file as ReplaceFile does, sharing the waits: the new files are flushed together,
// then renamed, then each folder is flushed once for all its files. Each file still holds its
// old or its new complete content at every instant. The results are in the order of `files`.
std::vector<FileResult> ReplaceFiles(std::span<const FileToWrite> files);

} // namespace platform
