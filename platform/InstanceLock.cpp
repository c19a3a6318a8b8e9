#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// Empty when there is no usable folder.
std::filesystem::path lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

} // namespace

InstanceLockResult acquireInstanceLock(std::string_view name) {
    const std::filesystem::path folder = lockFolder();
    if (folder.empty())
        return InstanceLockResult::Unavailable;
    const std::filesystem::path path = folder / ("action-companion-" + std::to_string(::getuid()) +
                                                 "-" + std::string(name) + ".lock");
    // Deliberately never closed: the descriptor holds the lock until the process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceLockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return InstanceLockResult::Acquired;
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Unavailable;
}

} // namespace platform
