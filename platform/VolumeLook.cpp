// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VolumeLook.h"

#include "platform/StandardError.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace platform {
namespace {

// What the look's child process gets: the paths, the pipe's end and its own stack, in one
// block of its own that stays mapped for as long as the child may run, so a child that wakes
// from a stalled call long after its look was given up never touches freed memory.
struct ChildBlock {
    char folder[PATH_MAX];
    char configFile[PATH_MAX];
    int out = -1;
    bool freeSpace = true;
    alignas(16) unsigned char stack[64 * 1024];
};

// A look that did not answer: the child still hangs in the folder, so no second one follows.
struct HangingLook {
    pid_t child;
    ChildBlock* block;
};

std::mutex hangingMutex;
std::map<std::filesystem::path, HangingLook> hanging;

ChildBlock* NewChildBlock() {
    void* block = ::mmap(nullptr, sizeof(ChildBlock), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    return block == MAP_FAILED ? nullptr : new (block) ChildBlock;
}

void FreeChildBlock(ChildBlock* block) {
    ::munmap(block, sizeof(ChildBlock));
}

// True when the earlier look at `folder` still hangs; reaps it once it ended.
bool StillHanging(const std::filesystem::path& folder) {
    const auto found = hanging.find(folder);
    if (found == hanging.end())
        return false;
    if (::waitpid(found->second.child, nullptr, WNOHANG) == 0)
        return true;
    FreeChildBlock(found->second.block);
    hanging.erase(found);
    return false;
}

// A system call made straight, without the C library's wrapper: the look's child shares the
// memory and the thread-local errno of the thread that started it, which the wrapper writes.
long RawCall(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
#if defined(__x86_64__)
    long result;
    register long r10 asm("r10") = d;
    register long r8 asm("r8") = e;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
                 : "rcx", "r11", "memory");
    return result;
#elif defined(__aarch64__)
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    register long x4 asm("x4") = e;
    asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4) : "memory");
    return x0;
#else
    static_cast<void>(number), static_cast<void>(a), static_cast<void>(b), static_cast<void>(c),
        static_cast<void>(d), static_cast<void>(e);
    return -ENOSYS;
#endif
}

// Type and owner are what a path's own look-up brings back: the card is not asked again for
// attributes that don't change (a card's driver answers each call in milliseconds).
constexpr unsigned lookedUpFields = STATX_TYPE | STATX_UID;

#if defined(__x86_64__) || defined(__aarch64__)
constexpr bool childSharesMemory = true;
#else
constexpr bool childSharesMemory = false;
#endif

template <typename Pointer> long Address(Pointer* pointer) {
    return reinterpret_cast<long>(pointer);
}

// Runs in the child, on its own stack in the parent's memory: raw system calls only, and no
// write outside its block. No stack guard either, as that reads the parent thread's own data,
// and no AddressSanitizer frames: their marks on the shared shadow memory would outlive the
// child and flag whatever later takes the block's pages.
__attribute__((no_stack_protector, no_sanitize("address"))) int LookInChild(void* argument) {
    const ChildBlock& block = *static_cast<const ChildBlock*>(argument);
    // Keeps nothing of the parent's open: not its terminal, not the pipes of its own parent,
    // which would otherwise wait for this child too.
    RawCall(SYS_close_range, 0, block.out - 1, 0);
    RawCall(SYS_close_range, block.out + 1, ~0U, 0);
    VolumeLook look;
    struct statx info {};
    if (RawCall(SYS_statx, AT_FDCWD, Address(block.folder), AT_STATX_DONT_SYNC, lookedUpFields,
                Address(&info)) == 0) {
        look.exists = true;
        look.isFolder = S_ISDIR(info.stx_mode);
        look.owner = info.stx_uid;
    }
    look.holdsCamera = RawCall(SYS_statx, AT_FDCWD, Address(block.configFile), AT_STATX_DONT_SYNC,
                               lookedUpFields, Address(&info)) == 0 &&
                       S_ISREG(info.stx_mode);
    struct statfs volume {};
    if (block.freeSpace && RawCall(SYS_statfs, Address(block.folder), Address(&volume)) == 0)
        look.bytesFree =
            static_cast<std::int64_t>(volume.f_bavail) *
            static_cast<std::int64_t>(volume.f_frsize ? volume.f_frsize : volume.f_bsize);
    const bool written = RawCall(SYS_write, block.out, Address(&look), sizeof look) ==
                         static_cast<long>(sizeof look);
    RawCall(SYS_exit, written ? 0 : 1);
    return 0;
}

// Where raw calls can't be made, a child of its own memory: fork copies the page tables of the
// whole process, which is what the shared child saves.
[[noreturn]] void LookInForkedChild(ChildBlock& block) {
    ::close_range(0, static_cast<unsigned>(block.out) - 1, 0);
    ::close_range(static_cast<unsigned>(block.out) + 1, ~0U, 0);
    VolumeLook look;
    struct statx info {};
    if (::statx(AT_FDCWD, block.folder, AT_STATX_DONT_SYNC, lookedUpFields, &info) == 0) {
        look.exists = true;
        look.isFolder = S_ISDIR(info.stx_mode);
        look.owner = info.stx_uid;
    }
    look.holdsCamera =
        ::statx(AT_FDCWD, block.configFile, AT_STATX_DONT_SYNC, lookedUpFields, &info) == 0 &&
        S_ISREG(info.stx_mode);
    struct statvfs volume {};
    if (block.freeSpace && ::statvfs(block.folder, &volume) == 0)
        look.bytesFree =
            static_cast<std::int64_t>(volume.f_bavail) * static_cast<std::int64_t>(volume.f_frsize);
    const bool written =
        ::write(block.out, &look, sizeof look) == static_cast<ssize_t>(sizeof look);
    ::_exit(written ? 0 : 1);
}

// Starts the child that looks at the block's folder; -1 when none could be started.
pid_t StartLook(ChildBlock& block) {
    if (!childSharesMemory) {
        const pid_t child = ::fork();
        if (child == 0)
            LookInForkedChild(block);
        return child;
    }
    // The child takes every signal blocked (a kill still ends it): no handler of the parent's
    // may run on the child's stack.
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child =
        ::clone(LookInChild, block.stack + sizeof block.stack, CLONE_VM | SIGCHLD, &block);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return child;
}

bool CopyPath(const std::string& path, char (&into)[PATH_MAX]) {
    if (path.size() >= sizeof into)
        return false;
    path.copy(into, path.size());
    into[path.size()] = '\0';
    return true;
}

struct Pending {
    std::size_t index = 0;
    pid_t child = -1;
    int fd = -1;
    ChildBlock* block = nullptr;
};

void SayNotAnswering(const std::filesystem::path& folder) {
    SayOnStandardError(std::string(program_invocation_short_name) + ": " + folder.string() +
                       ": the volume does not answer; it is left out\n");
}

} // namespace

std::vector<std::optional<VolumeLook>>
LookAtFolders(const std::vector<std::filesystem::path>& folders, std::chrono::milliseconds deadline,
              FreeSpace freeSpace) {
    std::vector<std::optional<VolumeLook>> looks(folders.size());
    std::vector<Pending> pending;
    std::lock_guard lock(hangingMutex);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (StillHanging(folders[i]))
            continue;
        ChildBlock* block = NewChildBlock();
        if (!block)
            continue;
        // A path too long for the system names nothing that could be looked at.
        if (!CopyPath(folders[i].string(), block->folder) ||
            !CopyPath((folders[i] / "ActionConfig").string(), block->configFile)) {
            looks[i] = VolumeLook{};
            FreeChildBlock(block);
            continue;
        }
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            FreeChildBlock(block);
            continue;
        }
        block->out = pipeEnds[1];
        block->freeSpace = freeSpace == FreeSpace::Look;
        const pid_t child = StartLook(*block);
        ::close(pipeEnds[1]);
        if (child < 0) {
            ::close(pipeEnds[0]);
            FreeChildBlock(block);
            continue;
        }
        pending.push_back({i, child, pipeEnds[0], block});
    }

    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!pending.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        std::vector<pollfd> waits;
        for (const Pending& look : pending)
            waits.push_back({look.fd, POLLIN, 0});
        const int ready = ::poll(waits.data(), waits.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        for (std::size_t w = waits.size(); w-- > 0;) {
            if (waits[w].revents == 0)
                continue;
            Pending done = pending[w];
            VolumeLook look;
            if (::read(done.fd, &look, sizeof look) == static_cast<ssize_t>(sizeof look))
                looks[done.index] = look;
            ::close(done.fd);
            ::waitpid(done.child, nullptr, 0);
            FreeChildBlock(done.block);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(w));
        }
    }
    for (const Pending& late : pending) {
        // Killed, though a child stuck in such a file system dies only when it answers; its
        // block stays until it has.
        ::kill(late.child, SIGKILL);
        ::close(late.fd);
        hanging[folders[late.index]] = {late.child, late.block};
        SayNotAnswering(folders[late.index]);
    }
    return looks;
}

} // namespace platform
