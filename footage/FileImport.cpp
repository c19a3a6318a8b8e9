// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/FileImport.h"

#include "footage/Leftovers.h"
#include "platform/FileCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
// The hash is compiled in: the library would be mapped by every start of the window for it.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace footage {
namespace {

// Large enough that a card reader streams at its full rate, small enough for several cards.
constexpr std::size_t chunkBytes = 1 << 20;
// Rename tries the plain name as number 1, then numbers 2 to 1000, so at most 1000 names are
// looked at before the copy is given up.
constexpr int mostNumberedNames = 1000;

// Owns one XXH3 streaming state; copying is deleted because two owners would free it twice. The
// digest depends on the bytes and not on how they were split into Add calls, so WriteTemporary and
// HashOfFile agree even when their reads return different lengths.
struct HashState {
    HashState() : state(XXH3_createState()) { XXH3_64bits_reset(state); }
    ~HashState() { XXH3_freeState(state); }
    HashState(const HashState&) = delete;
    HashState& operator=(const HashState&) = delete;
    void Add(const char* bytes, std::size_t size) { XXH3_64bits_update(state, bytes, size); }
    std::uint64_t Digest() const { return XXH3_64bits_digest(state); }
    XXH3_state_t* state;
};

// Sorts an errno from opening or reading the card file. A missing file counts as a card that went
// away, just as a missing device does; an error such as EIO stays a plain read failure.
CopyFailure CardFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTCONN:
    case ESTALE:
        return CopyFailure::CardGone;
    default:
        return CopyFailure::CardRead;
    }
}

// EDQUOT and EFBIG count as full although the device may have free blocks: the quota or the file
// size limit leaves no room for this file. An errno not named here becomes DestinationWrite.
CopyFailure DestinationFailure(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CopyFailure::DestinationFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return CopyFailure::DestinationReadOnly;
    default:
        return CopyFailure::DestinationWrite;
    }
}

// A descriptor closed through the file calls when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    // Forgets the descriptor even when close reports an error, so the destructor can't close a
    // number that another thread has been given since. A second call does nothing and returns 0.
    int Close() {
        const int result = fd >= 0 ? platform::CurrentFileCalls().close(fd) : 0;
        fd = -1;
        return result;
    }

private:
    int fd;
};

// One write may take fewer bytes than offered: if 4,096 of 1,048,576 go out, the loop offers the
// remaining 1,044,480 from the advanced pointer. An interrupted call is repeated. `error` is set
// only when false is returned.
bool WriteAll(int fd, const char* bytes, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = platform::CurrentFileCalls().write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a lack of room; going
            // round again could loop forever.
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new name lives in its folder, so flushing the file alone need not make the name last through a
// power cut. This is a best effort: a folder that can't be opened or flushed does not fail the
// import.
void FlushFolder(const fs::path& folder) {
    Descriptor fd(
        platform::CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fd.Valid())
        platform::CurrentFileCalls().fsync(fd.Get());
}

// Renames `from` to `to` unless `to` exists: 0, EEXIST, or the error. Where the file system
// can't refuse to replace (renameat2 without RENAME_NOREPLACE), `to` was looked at just before.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean that the file system or the kernel lacks the flag, and only then is
    // the plain rename tried. Other errors, EEXIST among them, go back to the caller as they are.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return platform::CurrentFileCalls().rename(from.c_str(), to.c_str(), 0) == 0 ? 0 : errno;
}

// The state the steps of one file share: WriteTemporary sets `outcome.hash`, Compare and Rename
// check against it. The first three members are references, so what they refer to must outlive the
// object.
struct Copy {
    const fs::path& cardRoot;
    const CardFile& file;
    const CopyHooks& hooks;
    fs::path temporary;
    CopyOutcome outcome;

    // Returns false so that a step can record its failure and leave in one statement.
    bool Fail(CopyFailure failure, int error) {
        outcome.failure = failure;
        outcome.error = error;
        return false;
    }
    // Asked before each read of the card, so a cancel takes effect within one chunk. Flush,
    // Compare and Rename don't ask: once written, a copy is carried through.
    bool Cancelled() const { return hooks.cancel && hooks.cancel->load(); }
    void Step(ImportStep done) const {
        if (hooks.stepDone)
            hooks.stepDone(done);
    }

    // Reads the card file once, writing and hashing each chunk; then dates and flushes the copy.
    bool WriteTemporary() {
        auto& calls = platform::CurrentFileCalls();
        const fs::path source = cardRoot / file.path;
        Descriptor in(calls.open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
        // With O_NOFOLLOW, a symbolic link at the file's own name gives ELOOP: it is no longer the
        // file that was listed, hence CardChanged.
        if (!in.Valid())
            return Fail(errno == ELOOP ? CopyFailure::CardChanged : CardFailure(errno), errno);
        // O_TRUNC lets a leftover under the same temporary name be started over from empty;
        // O_NOFOLLOW keeps the bytes from going through a link to some other file.
        Descriptor out(calls.open(temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out.Valid())
            return Fail(DestinationFailure(errno), errno);
        ::posix_fadvise(in.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        std::vector<char> buffer(chunkBytes);
        HashState hash;
        std::uint64_t total = 0;
        for (;;) {
            if (Cancelled())
                return Fail(CopyFailure::Cancelled, 0);
            const ssize_t got = calls.read(in.Get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return Fail(CardFailure(errno), errno);
            if (got == 0)
                break;
            // Hashes what the card delivered, in memory, before it goes to the destination.
            // Compare can therefore notice bytes that were altered on their way to the device.
            hash.Add(buffer.data(), static_cast<std::size_t>(got));
            int error = 0;
            if (!WriteAll(out.Get(), buffer.data(), static_cast<std::size_t>(got), error))
                return Fail(DestinationFailure(error), error);
            total += static_cast<std::uint64_t>(got);
            if (hooks.bytesRead)
                hooks.bytesRead(static_cast<std::uint64_t>(got));
        }
        // Each read can succeed and the file still be wrong: listed with 5,000 bytes but ending
        // after 4,000, it is refused here, as is one that has grown.
        if (total != file.size)
            return Fail(CopyFailure::CardChanged, 0);
        outcome.hash = hash.Digest();
        // Splits nanoseconds into seconds and remainder: 1,500,000,000 becomes 1 s and 500,000,000
        // ns, for both access and modification time. This has to follow the last write, which
        // would set the modification time anew.
        const struct timespec times[2] = {
            {static_cast<time_t>(file.modifiedNs / 1'000'000'000), file.modifiedNs % 1'000'000'000},
            {static_cast<time_t>(file.modifiedNs / 1'000'000'000),
             file.modifiedNs % 1'000'000'000}};
        ::futimens(out.Get(), times);
        // Closed by hand because some file systems report a failed write only at close, and the
        // destructor would drop that result.
        if (out.Close() != 0)
            return Fail(DestinationFailure(errno), errno);
        Step(ImportStep::TemporaryWritten);
        return true;
    }

    // Opens the copy by name, since the writing half has closed its descriptor; fsync covers the
    // file's data whichever descriptor wrote it. It must precede the DONTNEED advice, because
    // pages not yet written out can't be dropped from the cache.
    bool Flush() {
        auto& calls = platform::CurrentFileCalls();
        Descriptor copy(calls.open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
        if (!copy.Valid() || calls.fsync(copy.Get()) != 0)
            return Fail(DestinationFailure(errno), errno);
        // The read-back must see the device, not the pages just written.
        ::posix_fadvise(copy.Get(), 0, 0, POSIX_FADV_DONTNEED);
        Step(ImportStep::Flushed);
        return true;
    }

    bool Compare() {
        const auto copied = HashOfFile(temporary);
        if (!copied)
            return Fail(CopyFailure::DestinationWrite, errno);
        if (*copied != outcome.hash)
            return Fail(CopyFailure::Mismatch, 0);
        Step(ImportStep::Compared);
        return true;
    }

    // Renames the verified copy to the first name that is free or already holds its bytes.
    bool Rename(const fs::path& dayFolder, const std::string& fileName) {
        // Goes on to the next number when a name is taken by other bytes, or is taken between the
        // look and the rename. lstat doesn't follow links, so a symbolic link also counts as
        // taken.
        for (int number = 1; number <= mostNumberedNames; ++number) {
            const std::string candidate = number == 1 ? fileName : NumberedName(fileName, number);
            const fs::path target = dayFolder / candidate;
            struct stat info {};
            if (::lstat(target.c_str(), &info) == 0) {
                // The cheap checks come first, so a whole file is read only when its size matches.
                // A file that can't be read gives no hash, compares unequal and is treated as
                // holding other bytes.
                if (S_ISREG(info.st_mode) &&
                    static_cast<std::uint64_t>(info.st_size) == file.size &&
                    HashOfFile(target) == outcome.hash) {
                    ::unlink(temporary.c_str());
                    outcome.sameBytesWereThere = true;
                    outcome.storedAs = dayFolder.filename() / candidate;
                    Step(ImportStep::Renamed);
                    return true;
                }
                continue;
            }
            const int renamed = RenameWithoutReplacing(temporary, target);
            // Another card of the same label took the name since it was looked at.
            if (renamed == EEXIST)
                continue;
            if (renamed != 0)
                return Fail(DestinationFailure(renamed), renamed);
            // Flushed before Renamed is reported, so that whoever acts on that step finds the new
            // name already sent to the device.
            FlushFolder(dayFolder);
            outcome.storedAs = dayFolder.filename() / candidate;
            Step(ImportStep::Renamed);
            return true;
        }
        return Fail(CopyFailure::DestinationWrite, EEXIST);
    }
};

} // namespace

// An empty file yields the hash of no bytes, which differs from the empty result of a failure.
// Symbolic links are refused. The pages read are offered back to the system at the end, so hashing
// large videos doesn't crowd the cache.
std::optional<std::uint64_t> HashOfFile(const fs::path& path) {
    auto& calls = platform::CurrentFileCalls();
    Descriptor fd(calls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (!fd.Valid())
        return std::nullopt;
    std::vector<char> buffer(chunkBytes);
    HashState hash;
    for (;;) {
        const ssize_t got = calls.read(fd.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.Add(buffer.data(), static_cast<std::size_t>(got));
    }
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_DONTNEED);
    return hash.Digest();
}

WrittenCopy WriteCopy(const fs::path& cardRoot, const CardFile& file,
                      const fs::path& destinationRoot, const ImportName& name,
                      const CopyHooks& hooks) {
    const fs::path dayFolder = destinationRoot / name.day;
    // The temporary lies in the same folder as the final name, because a rename can't cross file
    // systems.
    Copy copy{cardRoot, file, hooks, dayFolder / TemporaryNameFor(name.file), {}};
    // EEXIST is the usual case from a day's second file on. Only this one level is made, so the
    // destination root must already exist.
    if (::mkdir(dayFolder.c_str(), 0755) == 0)
        FlushFolder(destinationRoot);
    else if (errno != EEXIST)
        copy.Fail(DestinationFailure(errno), errno);
    if (copy.outcome && !copy.WriteTemporary())
        ::unlink(copy.temporary.c_str());
    // The result holds its own copies of the root and the file, so it can outlive the arguments
    // and be finished later.
    return {cardRoot, file, dayFolder, name.file, copy.temporary, copy.outcome};
}

CopyOutcome FinishCopy(const WrittenCopy& written, const CopyHooks& hooks) {
    Copy copy{written.cardRoot, written.file, hooks, written.temporary, written.outcome};
    // The short circuit keeps the order: nothing is compared before it is flushed, or renamed
    // before it matched. After a success the temporary name is already gone, renamed or unlinked
    // by Rename.
    if (!copy.Flush() || !copy.Compare() || !copy.Rename(written.dayFolder, written.fileName))
        ::unlink(copy.temporary.c_str());
    return copy.outcome;
}

CopyOutcome ImportFile(const fs::path& cardRoot, const CardFile& file,
                       const fs::path& destinationRoot, const ImportName& name,
                       const CopyHooks& hooks) {
    const WrittenCopy written = WriteCopy(cardRoot, file, destinationRoot, name, hooks);
    // A failed first half must not reach FinishCopy: Flush would find no temporary and put its own
    // error over the real cause.
    return written.outcome ? FinishCopy(written, hooks) : written.outcome;
}

std::string DescribeFailure(CopyFailure failure, int error) {
    // The system's own words are added only for a nonzero error: DestinationFull with ENOSPC reads
    // "the destination is full: No space left on device".
    const std::string why = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
    switch (failure) {
    case CopyFailure::None:
        return "imported";
    case CopyFailure::CardRead:
        return "the card could not be read" + why;
    case CopyFailure::CardGone:
        return "the card went away" + why;
    case CopyFailure::CardChanged:
        return "the file changed on the card while it was read";
    case CopyFailure::Mismatch:
        return "the copy read back differs from the card";
    case CopyFailure::DestinationFull:
        return "the destination is full" + why;
    case CopyFailure::DestinationReadOnly:
        return "the destination can't be written" + why;
    case CopyFailure::DestinationWrite:
        return "writing the destination failed" + why;
    case CopyFailure::Cancelled:
        return "cancelled";
    }
    return {};
}

} // namespace footage
