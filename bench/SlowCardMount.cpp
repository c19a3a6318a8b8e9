// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SlowCardMount.h"

#include "bench/CardMounts.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

// A mounted folder has another device number than its parent. If either stat fails the answer is
// no, which lets the caller go on waiting.
bool IsMountPoint(const std::filesystem::path& folder) {
    struct stat inside {};
    struct stat parent {};
    return ::stat(folder.c_str(), &inside) == 0 &&
           ::stat(folder.parent_path().c_str(), &parent) == 0 && inside.st_dev != parent.st_dev;
}

// On the mount the file system itself delays each fsync. Without it the delay is slept here, so a
// flush is charged once either way.
void Flush(int fd, const SlowCardMount& card) {
    if (!card.Mounted())
        std::this_thread::sleep_for(std::chrono::milliseconds(slowCardFlushMs));
    ::fsync(fd);
}

} // namespace

// Leaves card at the plain backing folder unless the mount really appears, so callers can use card
// in both cases and Mounted() tells which one they got.
SlowCardMount::SlowCardMount(const std::string& fileSystem, const std::string& name, int slowCallMs,
                             int readMiBPerSecond, bool logCalls)
    : callMs(slowCallMs) {
    const std::filesystem::path& root = card_mounts::RunFolder();
    backing = root / (name + "-backing");
    mountPoint = root / (name + "-card");
    std::filesystem::remove_all(backing);
    // Counts and log lines left under the same name would otherwise be taken for this run's: the
    // log is only appended to, and the reads file is not rewritten until a paced read happens.
    std::filesystem::remove(backing.string() + ".reads");
    std::filesystem::remove(backing.string() + ".log");
    std::filesystem::create_directories(backing);
    std::filesystem::create_directories(mountPoint);
    card = backing;
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return;
    // Taken before the fork, since in the child getpid() would give the child's own number.
    const pid_t benchmark = ::getpid();
    fuse = ::fork();
    if (fuse == 0) {
        card_mounts::EndWithParent(benchmark);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // Set after the fork, so the variables reach only the file system and not the benchmark or
        // its other children.
        if (readMiBPerSecond > 0)
            ::setenv("SLOW_CARD_READ_MIB_S", std::to_string(readMiBPerSecond).c_str(), 1);
        // Otherwise a SLOW_CARD_LOG set by hand for the whole run is kept.
        if (logCalls)
            ::setenv("SLOW_CARD_LOG", (backing.string() + ".log").c_str(), 1);
        // The argument list ends at the first null pointer, so with a callMs of 0 the option's
        // place ends it early. The -f keeps the file system in the foreground, so the forked pid
        // stays the one that serves the mount.
        const std::string callOption = "--call-ms=" + std::to_string(callMs);
        ::execl(fileSystem.c_str(), fileSystem.c_str(), backing.c_str(), mountPoint.c_str(), "-f",
                callMs > 0 ? callOption.c_str() : static_cast<char*>(nullptr),
                static_cast<char*>(nullptr));
        // Reached only if exec fails. It leaves without running the exit handlers and static
        // destructors copied from the benchmark.
        std::_Exit(127);
    }
    // Owned from the fork on: a signal while it mounts still takes the mount down.
    card_mounts::Own(mountPoint, fuse);
    // Up to 100 waits of 50 ms, about five seconds, cut short when the mount appears or the child
    // ends.
    for (int wait = 0; wait < 100; ++wait) {
        if (IsMountPoint(mountPoint)) {
            card = mountPoint;
            return;
        }
        // With WNOHANG the call also succeeds while the child still runs, leaving si_pid at 0,
        // hence the second test. WNOWAIT leaves the exit status to be collected later.
        siginfo_t ended{};
        if (::waitid(P_PID, static_cast<id_t>(fuse), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == fuse)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Both a dead child and a timeout end here. Clearing fuse keeps the destructor from releasing
    // the mount a second time.
    card_mounts::Release(mountPoint);
    fuse = -1;
}

SlowCardMount::Reads SlowCardMount::ReadsSoFar() const {
    Reads reads;
    std::ifstream(backing.string() + ".reads") >> reads.opens >> reads.bytes;
    return reads;
}

SlowCardMount::~SlowCardMount() {
    // The mount has to go before its folder can be removed.
    if (fuse > 0)
        card_mounts::Release(mountPoint);
    std::error_code ignored;
    // Removes only an empty folder, so it cannot delete a card's files through a mount that is
    // still up. Errors go to ignored because a destructor must not throw.
    std::filesystem::remove(mountPoint, ignored);
    std::filesystem::remove_all(backing, ignored);
    std::filesystem::remove(backing.string() + ".flushes", ignored);
    std::filesystem::remove(backing.string() + ".reads", ignored);
    std::filesystem::remove(backing.string() + ".calls", ignored);
    std::filesystem::remove(backing.string() + ".log", ignored);
}

std::string SlowCardMount::CallLog() const {
    std::ifstream in(backing.string() + ".log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CardCalls SlowCardMount::Calls() const {
    CardCalls calls;
    std::ifstream in(backing.string() + ".calls");
    std::string kind;
    long count = 0;
    // Each line is a kind and its count, such as "opens 12". A file that does not exist gives no
    // entries.
    while (in >> kind >> count)
        calls[kind] = count;
    return calls;
}

// Only the fallback asks the program to delay its flushes; on the mount that would add a second
// delay to each one.
std::vector<std::string> SlowCardMount::Environment() const {
    if (Mounted())
        return {};
    return {"BENCH_FLUSH_DELAY_MS=" + std::to_string(slowCardFlushMs)};
}

std::string SlowCardMount::Description() const {
    std::string description = std::string(Mounted() ? "FUSE" : "file-call seam") + ", " +
                              std::to_string(slowCardFlushMs) + " ms flush";
    if (callMs > 0)
        description += ", " + std::to_string(callMs) + " ms every other call, one call at a time";
    return description;
}

// Writes a neighbour file, flushes it, renames it over the target and flushes the folder: two
// flushes for each replace. The neighbour shares the target's folder because a rename cannot cross
// file systems.
void DurablyReplace(const std::filesystem::path& file, const std::string& bytes,
                    const SlowCardMount& card) {
    const std::filesystem::path temporary = file.parent_path() / ".bench-floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("can't write " + temporary.string());
    // A short write counts as a failure, but it is reported only after the descriptor is closed.
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    Flush(fd, card);
    ::close(fd);
    // A failed write stops before the rename, so the old file stays in place.
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0)
        throw std::runtime_error("can't replace " + file.string());
    // The rename changes the folder, not the file, so the folder needs its own flush to make the
    // new name durable.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    Flush(folder, card);
    ::close(folder);
}

} // namespace bench
