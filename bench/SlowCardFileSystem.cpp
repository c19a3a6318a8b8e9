// SPDX-License-Identifier: GPL-3.0-or-later
// slow-card-fs BACKING MOUNTPOINT [--call-ms=N] [fuse options]: a pass-through file system over
// BACKING whose fsync, of files and of folders, takes 40 ms more, as a USB card reader's flush
// does. With --call-ms every look-up, stat, open, read and folder read takes N ms more and calls
// are served one at a time, as a card in a reader answers them. Keeps the count of flushes so
// far in BACKING.flushes and the count of each kind of call in BACKING.calls. With
// SLOW_CARD_READ_MIB_S=N in its environment, file reads go no faster than N MiB/s, as through a
// card reader, never from the kernel's cache, and BACKING.reads keeps "opens bytes" so far. With
// SLOW_CARD_LOG=FILE, each call is also appended to FILE as "kind path process parent", to tell
// which of a program's calls each one is and which process made it.

#define FUSE_USE_VERSION 31

#include <fuse3/fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Passes file calls on to the same path below a backing folder and makes the two flush calls wait
// first. Open, Create and OpenDir store the real descriptor or directory pointer in info->fh,
// where the calls that read, write, flush and close find it again. FUSE expects failure as a
// negative errno, which Result makes from a system call's -1. The callbacks read the backing path
// and the count file's name, so main sets both before fuse_main.
constexpr auto flushDelay = std::chrono::milliseconds(40);

std::string backing;
std::string flushCountFile;
std::string callCountFile;
std::atomic<long> flushes{0};
std::chrono::milliseconds callDelay{0};

// The kinds of call a card answers, as BACKING.calls names them.
enum class Kind { Lookup, Open, Read, Listing, Write, Flush };
constexpr int kinds = 6;
constexpr const char* kindNames[kinds] = {"lookups",  "opens",  "reads",
                                          "listings", "writes", "flushes"};
std::atomic<long> calls[kinds]{};
FILE* callLog = nullptr;

// The process (not the thread, which is what FUSE names) that made the call being served, and
// its parent: a program's own children count as the program.
struct Caller {
    long process = 0;
    long parent = 0;
};

Caller CallerOfCall() {
    const pid_t thread = fuse_get_context()->pid;
    const std::string statusFile = "/proc/" + std::to_string(thread) + "/status";
    Caller caller{thread, 0};
    if (FILE* status = std::fopen(statusFile.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            std::sscanf(line, "Tgid: %ld", &caller.process);
            std::sscanf(line, "PPid: %ld", &caller.parent);
        }
        std::fclose(status);
    }
    return caller;
}

// Each call is counted at once, so the benchmark can read the counts while the file system runs.
void Count(Kind kind, const char* path) {
    ++calls[static_cast<int>(kind)];
    if (callLog) {
        const Caller caller = CallerOfCall();
        std::fprintf(callLog, "%s %s %ld %ld\n", kindNames[static_cast<int>(kind)],
                     path ? path : "-", caller.process, caller.parent);
        std::fflush(callLog);
    }
    if (FILE* out = std::fopen(callCountFile.c_str(), "w")) {
        for (int k = 0; k < kinds; ++k)
            std::fprintf(out, "%s %ld\n", kindNames[k], calls[k].load());
        std::fclose(out);
    }
}

// A call that reaches the card's medium: counted, and as slow as the model's reader.
void Reach(Kind kind, const char* path) {
    Count(kind, path);
    if (callDelay.count() > 0 && kind != Kind::Write && kind != Kind::Flush)
        std::this_thread::sleep_for(callDelay);
}

std::string readCountFile;
double readBytesPerSecond = 0;
std::mutex readMutex;
std::chrono::steady_clock::time_point readFree;
long long opensForReading = 0;
long long bytesRead = 0;

// One reader at the card's rate: each read waits its turn, then for its bytes to pass.
void PaceRead(std::size_t bytes) {
    const std::lock_guard lock(readMutex);
    const auto now = std::chrono::steady_clock::now();
    readFree = std::max(readFree, now) +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(static_cast<double>(bytes) / readBytesPerSecond));
    std::this_thread::sleep_until(readFree);
    bytesRead += static_cast<long long>(bytes);
    if (FILE* out = std::fopen(readCountFile.c_str(), "w")) {
        std::fprintf(out, "%lld %lld\n", opensForReading, bytesRead);
        std::fclose(out);
    }
}

// FUSE paths begin with a slash, so "/a/b" over "/tmp/card" becomes "/tmp/card/a/b".
std::string Real(const char* path) {
    return backing + path;
}

// To be given a system call's value at once, before another call can change errno. A -1 with
// ENOENT, which is 2, becomes -2, while a count such as 512 passes unchanged.
int Result(int value) {
    return value < 0 ? -errno : value;
}

// Each flush is told at once, so the benchmark can read the count while the file system runs.
void SlowFlush(const char* path) {
    Count(Kind::Flush, path);
    std::this_thread::sleep_for(flushDelay);
    const long count = ++flushes;
    if (FILE* out = std::fopen(flushCountFile.c_str(), "w")) {
        std::fprintf(out, "%ld\n", count);
        std::fclose(out);
    }
}

int GetAttr(const char* path, struct stat* info, fuse_file_info*) {
    Reach(Kind::Lookup, path);
    return Result(::lstat(Real(path).c_str(), info));
}

int Access(const char* path, int mask) {
    Reach(Kind::Lookup, path);
    return Result(::access(Real(path).c_str(), mask));
}

int ReadLink(const char* path, char* buffer, size_t size) {
    Reach(Kind::Read, path);
    const ssize_t length = ::readlink(Real(path).c_str(), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int OpenDir(const char* path, fuse_file_info* info) {
    Reach(Kind::Open, path);
    DIR* dir = ::opendir(Real(path).c_str());
    if (!dir)
        return -errno;
    info->fh = reinterpret_cast<uintptr_t>(dir);
    return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* info,
            fuse_readdir_flags) {
    Reach(Kind::Listing, path);
    DIR* dir = reinterpret_cast<DIR*>(info->fh);
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        st.st_ino = entry->d_ino;
        st.st_mode = static_cast<mode_t>(entry->d_type) << 12;
        if (fill(buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0)))
            break;
    }
    return 0;
}

int ReleaseDir(const char*, fuse_file_info* info) {
    ::closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

int FsyncDir(const char* path, int, fuse_file_info*) {
    SlowFlush(path);
    return 0;
}

int MakeDir(const char* path, mode_t mode) {
    Reach(Kind::Write, path);
    return Result(::mkdir(Real(path).c_str(), mode));
}
int Unlink(const char* path) {
    Reach(Kind::Write, path);
    return Result(::unlink(Real(path).c_str()));
}
int RemoveDir(const char* path) {
    Reach(Kind::Write, path);
    return Result(::rmdir(Real(path).c_str()));
}
int Symlink(const char* from, const char* to) {
    Reach(Kind::Write, to);
    return Result(::symlink(from, Real(to).c_str()));
}
int Rename(const char* from, const char* to, unsigned int flags) {
    Reach(Kind::Write, from);
    // FAT and exFAT refuse to replace when asked to; they know no other flag.
    if (flags & ~static_cast<unsigned int>(RENAME_NOREPLACE))
        return -EINVAL;
    return Result(::renameat2(AT_FDCWD, Real(from).c_str(), AT_FDCWD, Real(to).c_str(), flags));
}
int Chmod(const char* path, mode_t mode, fuse_file_info*) {
    Reach(Kind::Write, path);
    return Result(::chmod(Real(path).c_str(), mode));
}
int Chown(const char* path, uid_t uid, gid_t gid, fuse_file_info*) {
    Reach(Kind::Write, path);
    return Result(::lchown(Real(path).c_str(), uid, gid));
}
int Truncate(const char* path, off_t size, fuse_file_info* info) {
    Reach(Kind::Write, path);
    return Result(info ? ::ftruncate(static_cast<int>(info->fh), size)
                       : ::truncate(Real(path).c_str(), size));
}
int Utimens(const char* path, const timespec times[2], fuse_file_info*) {
    Reach(Kind::Write, path);
    return Result(::utimensat(AT_FDCWD, Real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int Create(const char* path, mode_t mode, fuse_file_info* info) {
    Reach(Kind::Open, path);
    const int fd = ::open(Real(path).c_str(), info->flags, mode);
    if (fd < 0)
        return -errno;
    info->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Open(const char* path, fuse_file_info* info) {
    Reach(Kind::Open, path);
    const int fd = ::open(Real(path).c_str(), info->flags);
    if (fd < 0)
        return -errno;
    info->fh = static_cast<uint64_t>(fd);
    if (readBytesPerSecond > 0) {
        info->direct_io = 1;
        const std::lock_guard lock(readMutex);
        ++opensForReading;
    }
    return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
    Reach(Kind::Read, path);
    const ssize_t got = ::pread(static_cast<int>(info->fh), buffer, size, offset);
    if (got > 0 && readBytesPerSecond > 0)
        PaceRead(static_cast<std::size_t>(got));
    return Result(static_cast<int>(got));
}

int Write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* info) {
    Reach(Kind::Write, path);
    return Result(static_cast<int>(::pwrite(static_cast<int>(info->fh), buffer, size, offset)));
}

int StatFs(const char* path, struct statvfs* info) {
    Reach(Kind::Lookup, path);
    return Result(::statvfs(Real(path).c_str(), info));
}

int Release(const char*, fuse_file_info* info) {
    ::close(static_cast<int>(info->fh));
    return 0;
}

int Fsync(const char* path, int, fuse_file_info* info) {
    SlowFlush(path);
    return Result(::fsync(static_cast<int>(info->fh)));
}

void* Init(fuse_conn_info*, fuse_config* config) {
    // The kernel asks again each time, as it must for a card another program may change.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    // Inode numbers come from the backing files through GetAttr, where FUSE would otherwise assign
    // its own.
    config->use_ino = 1;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT [--call-ms=N] [fuse options]\n",
                     argv[0]);
        return 2;
    }
    backing = argv[1];
    flushCountFile = backing + ".flushes";
    callCountFile = backing + ".calls";
    readCountFile = backing + ".reads";
    if (const char* log = std::getenv("SLOW_CARD_LOG"))
        callLog = std::fopen(log, "a");
    if (const char* rate = std::getenv("SLOW_CARD_READ_MIB_S"))
        readBytesPerSecond = std::atof(rate) * 1024 * 1024;
    std::vector<char*> fuseArguments{argv[0]};
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--call-ms=")) {
            callDelay = std::chrono::milliseconds(std::atoi(argv[i] + 10));
            // A card in a reader answers one call at a time.
            static char singleThreaded[] = "-s";
            fuseArguments.push_back(singleThreaded);
        } else {
            fuseArguments.push_back(argv[i]);
        }
    }
    fuse_operations operations{};
    operations.getattr = GetAttr;
    operations.access = Access;
    operations.readlink = ReadLink;
    operations.opendir = OpenDir;
    operations.readdir = ReadDir;
    operations.releasedir = ReleaseDir;
    operations.fsyncdir = FsyncDir;
    operations.mkdir = MakeDir;
    operations.unlink = Unlink;
    operations.rmdir = RemoveDir;
    operations.symlink = Symlink;
    operations.rename = Rename;
    operations.chmod = Chmod;
    operations.chown = Chown;
    operations.truncate = Truncate;
    operations.utimens = Utimens;
    operations.create = Create;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = StatFs;
    operations.release = Release;
    operations.fsync = Fsync;
    operations.init = Init;
    // fuse_main takes the mount point and options; the backing folder is ours alone.
    return fuse_main(static_cast<int>(fuseArguments.size()), fuseArguments.data(), &operations,
                     nullptr);
}
