// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/CardMounts.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench::card_mounts {
namespace {

// Every step of a release runs under this lock, so a signal's release and a destructor's never
// reap the same server twice, and the run ends only once a started release is done.
std::mutex owned;
std::map<std::filesystem::path, pid_t> mounts;
std::filesystem::path runFolder;
std::vector<std::filesystem::path> scratchFolders;
int signalPipe[2] = {-1, -1};
std::atomic<int> signalled{0};

std::filesystem::path TmpfsRoot() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void Unmount(const std::filesystem::path& mountPoint, pid_t server) {
    const pid_t unmount = ::fork();
    if (unmount == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        // Lazily: a program of the run that still has a file open must not keep the mount up.
        ::execlp("fusermount3", "fusermount3", "-u", "-z", mountPoint.c_str(),
                 static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    if (unmount > 0)
        ::waitpid(unmount, nullptr, 0);
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
}

// Must hold `owned`.
void ReleaseEveryMount() {
    for (const auto& [mountPoint, server] : mounts)
        Unmount(mountPoint, server);
    mounts.clear();
    std::error_code ignored;
    if (!runFolder.empty())
        std::filesystem::remove_all(runFolder, ignored);
    runFolder.clear();
    for (const std::filesystem::path& folder : scratchFolders)
        std::filesystem::remove_all(folder, ignored);
    scratchFolders.clear();
}

void NoteSignal(int signal) {
    signalled = signal;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}

// Releases on a thread of its own: a signal handler may not fork, wait or take locks.
void ReleaseWhenSignalled() {
    char number = 0;
    while (::read(signalPipe[0], &number, 1) != 1) {
    }
    std::lock_guard lock(owned);
    ReleaseEveryMount();
    // Ends the run as the signal would have, with the lock held, so nothing mounts again.
    ::signal(number, SIG_DFL);
    ::kill(::getpid(), number);
    ::pause();
}

} // namespace

const std::filesystem::path& RunFolder() {
    std::lock_guard lock(owned);
    if (runFolder.empty()) {
        std::string pattern = (TmpfsRoot() / "action-companion-bench-cards-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("can't make a folder for the card models: " + pattern);
        runFolder = pattern;
    }
    return runFolder;
}

void Own(const std::filesystem::path& mountPoint, pid_t server) {
    std::lock_guard lock(owned);
    mounts[mountPoint] = server;
}

void Release(const std::filesystem::path& mountPoint) {
    std::lock_guard lock(owned);
    const auto mount = mounts.find(mountPoint);
    if (mount == mounts.end())
        return;
    Unmount(mount->first, mount->second);
    mounts.erase(mount);
}

void RemoveAtEnd(const std::filesystem::path& folder) {
    std::lock_guard lock(owned);
    scratchFolders.push_back(folder);
}

void ReleaseAll() {
    {
        std::lock_guard lock(owned);
        ReleaseEveryMount();
    }
    // A signal came while the run was ending: it ends the run, as it would have without us.
    while (signalled != 0)
        ::pause();
}

void ReleaseOnSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("can't make the pipe for the signals");
    std::thread(ReleaseWhenSignalled).detach();
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    // The run's waits for its children go on; the release thread ends it.
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void EndWithParent(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended before the request was made.
    if (::getppid() != parent)
        std::_Exit(1);
}

} // namespace bench::card_mounts
