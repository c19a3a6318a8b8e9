// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SlowCardMount.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

bool IsMountPoint(const std::filesystem::path& folder) {
    struct stat inside {};
    struct stat parent {};
    return ::stat(folder.c_str(), &inside) == 0 &&
           ::stat(folder.parent_path().c_str(), &parent) == 0 && inside.st_dev != parent.st_dev;
}

std::filesystem::path TmpfsRoot() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void Flush(int fd, const SlowCardMount& card) {
    if (!card.Mounted())
        std::this_thread::sleep_for(std::chrono::milliseconds(slowCardFlushMs));
    ::fsync(fd);
}

} // namespace

SlowCardMount::SlowCardMount(const std::string& fileSystem, const std::string& name, int slowCallMs,
                             int readMiBPerSecond)
    : callMs(slowCallMs) {
    const std::filesystem::path root = TmpfsRoot();
    // Named for this run: another benchmark on the machine uses the same folders' names, and its
    // clean-up would take this run's card away.
    const std::string own = name + "-" + std::to_string(::getpid());
    backing = root / (own + "-backing");
    mountPoint = root / (own + "-card");
    std::filesystem::remove_all(backing);
    std::filesystem::remove(backing.string() + ".reads");
    std::filesystem::create_directories(backing);
    std::filesystem::create_directories(mountPoint);
    card = backing;
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return;
    fuse = ::fork();
    if (fuse == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (readMiBPerSecond > 0)
            ::setenv("SLOW_CARD_READ_MIB_S", std::to_string(readMiBPerSecond).c_str(), 1);
        const std::string callOption = "--call-ms=" + std::to_string(callMs);
        ::execl(fileSystem.c_str(), fileSystem.c_str(), backing.c_str(), mountPoint.c_str(), "-f",
                callMs > 0 ? callOption.c_str() : static_cast<char*>(nullptr),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    for (int wait = 0; wait < 100; ++wait) {
        if (IsMountPoint(mountPoint)) {
            card = mountPoint;
            return;
        }
        if (::waitpid(fuse, nullptr, WNOHANG) == fuse)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (fuse > 0) {
        ::kill(fuse, SIGTERM);
        ::waitpid(fuse, nullptr, 0);
    }
    fuse = -1;
}

SlowCardMount::Reads SlowCardMount::ReadsSoFar() const {
    Reads reads;
    std::ifstream(backing.string() + ".reads") >> reads.opens >> reads.bytes;
    return reads;
}

SlowCardMount::~SlowCardMount() {
    if (fuse > 0) {
        const pid_t unmount = ::fork();
        if (unmount == 0) {
            ::execlp("fusermount3", "fusermount3", "-u", "-z", mountPoint.c_str(),
                     static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        if (unmount > 0)
            ::waitpid(unmount, nullptr, 0);
        ::kill(fuse, SIGTERM);
        ::waitpid(fuse, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(mountPoint, ignored);
    std::filesystem::remove_all(backing, ignored);
    std::filesystem::remove(backing.string() + ".flushes", ignored);
    std::filesystem::remove(backing.string() + ".reads", ignored);
    std::filesystem::remove(backing.string() + ".calls", ignored);
}

CardCalls SlowCardMount::Calls() const {
    CardCalls calls;
    std::ifstream in(backing.string() + ".calls");
    std::string kind;
    long count = 0;
    while (in >> kind >> count)
        calls[kind] = count;
    return calls;
}

long TotalCalls(const CardCalls& before, const CardCalls& after) {
    long total = 0;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        total += count - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

std::string CallsBetween(const CardCalls& before, const CardCalls& after) {
    std::string parts;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        const long made = count - (earlier == before.end() ? 0 : earlier->second);
        if (made > 0)
            parts += (parts.empty() ? "" : ", ") + std::to_string(made) + " " + kind;
    }
    return std::to_string(TotalCalls(before, after)) + (parts.empty() ? "" : " (" + parts + ")");
}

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

void DurablyReplace(const std::filesystem::path& file, const std::string& bytes,
                    const SlowCardMount& card) {
    const std::filesystem::path temporary = file.parent_path() / ".bench-floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("can't write " + temporary.string());
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    Flush(fd, card);
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0)
        throw std::runtime_error("can't replace " + file.string());
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    Flush(folder, card);
    ::close(folder);
}

} // namespace bench
