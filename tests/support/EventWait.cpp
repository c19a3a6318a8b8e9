// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/EventWait.h"

#include "platform/MountTable.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Closed at the end of the wait; not through the file layer, whose calls some tests count.
struct OwnedDescriptor {
    explicit OwnedDescriptor(int fd) : fd(fd) {}
    ~OwnedDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    const int fd;
};

// Reads `fd` through to its end (or until it would block), which clears what woke the poll.
void Drain(int fd) {
    char chunk[4096];
    while (::read(fd, chunk, sizeof chunk) > 0) {
    }
}

bool IsMounted(const fs::path& root) {
    const std::vector<platform::MountEntry> entries =
        platform::ParseMountTable(platform::ReadMountTable());
    return std::any_of(entries.begin(), entries.end(),
                       [&root](const platform::MountEntry& entry) { return entry.point == root; });
}

// A descriptor that becomes readable when `process` ends; -1 for none.
int ProcessEndDescriptor(pid_t process) {
    return process > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, process, 0)) : -1;
}

// Asks `arrived` at first and after every wake of `event` (polled for `events`, then drained)
// until it says yes, the deadline passes or `watched` ends.
std::string WaitOn(int event, short events, pid_t watched, std::chrono::milliseconds deadline,
                   const std::function<bool()>& arrived, const std::string& what) {
    const OwnedDescriptor processEnd(ProcessEndDescriptor(watched));
    if (watched > 0 && processEnd.fd < 0)
        return "can't watch process " + std::to_string(watched) + ": " + std::strerror(errno);
    const auto end = Clock::now() + deadline;
    while (!arrived()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return what + " did not come within " + std::to_string(deadline.count()) + " ms";
        pollfd wakes[2] = {{event, events, 0}, {processEnd.fd, POLLIN, 0}};
        const int ready = ::poll(wakes, processEnd.fd < 0 ? 1 : 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            return std::string("poll failed: ") + std::strerror(errno);
        if (ready > 0 && (wakes[1].revents & POLLIN) && !arrived())
            return "process " + std::to_string(watched) + " ended before " + what;
        if (ready > 0 && wakes[0].revents != 0) {
            ::lseek(event, 0, SEEK_SET);
            Drain(event);
        }
    }
    return {};
}

} // namespace

std::string WaitForMount(const fs::path& root, pid_t watched, std::chrono::milliseconds deadline) {
    // The table wakes a poll for POLLPRI at each change until it is read through again.
    const OwnedDescriptor table(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (table.fd < 0)
        return std::string("can't open the mount table: ") + std::strerror(errno);
    Drain(table.fd);
    return WaitOn(
        table.fd, POLLPRI, watched, deadline, [&] { return IsMounted(root); },
        "the mount at " + root.string());
}

std::string WaitForFile(const fs::path& file, pid_t watched, std::chrono::milliseconds deadline) {
    const OwnedDescriptor events(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (events.fd < 0 ||
        ::inotify_add_watch(events.fd, file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO) < 0)
        return "can't watch " + file.parent_path().string() + ": " + std::strerror(errno);
    return WaitOn(
        events.fd, POLLIN, watched, deadline, [&] { return fs::exists(file); }, file.string());
}
