#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::filesystem::path lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    return std::filesystem::temp_directory_path();
}

} // namespace

InstanceLockResult acquireInstanceLock(std::string_view name) {
    const std::filesystem::path path =
        lockFolder() / ("action-companion-" + std::to_string(::getuid()) + "-" + std::string(name) + ".lock");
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
