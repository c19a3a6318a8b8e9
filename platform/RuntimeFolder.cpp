#include "platform/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A folder itself (not a link to one), owned by this user, that group and others can't write.
bool isPrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::filesystem::path runtimeFolder() {
    if (const char* session = std::getenv("XDG_RUNTIME_DIR");
        session && *session == '/' && isPrivateFolder(session))
        return session;
    const std::filesystem::path fallback = "/tmp/action-companion-" + std::to_string(::geteuid());
    // Made 0700 when missing; one that someone else made first is refused by the check below.
    ::mkdir(fallback.c_str(), 0700);
    return isPrivateFolder(fallback) ? fallback : std::filesystem::path();
}

} // namespace platform
