// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/CardIdentity.h"

#include "platform/MountTable.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <system_error>

namespace footage {
namespace fs = std::filesystem;
namespace {

// Builds a text that identifies a mounted card, trying the strongest evidence first. CardIdentity
// gives up unless the folder's device differs from its parent's, then looks for the UUID link of
// the mounted device, and falls back to the file system's total size. The prefixes "uuid:" and
// "size:" keep the two kinds from being mistaken for each other.
bool IsAMount(const fs::path& folder) {
    struct stat here {
    }, above{};
    return ::stat(folder.c_str(), &here) == 0 && ::stat((folder / "..").c_str(), &above) == 0 &&
           here.st_dev != above.st_dev;
}

// The name of the /dev/disk/by-uuid link that leads to `device`; empty when none does.
std::string UuidOfDevice(const fs::path& device) {
    std::error_code error;
    const fs::path target = fs::canonical(device, error);
    if (error)
        return {};
    // Both sides are resolved to real paths, since the links and `device` may name one node
    // differently.
    for (const auto& link : fs::directory_iterator("/dev/disk/by-uuid", error))
        if (fs::canonical(link.path(), error) == target && !error)
            return link.path().filename().string();
    return {};
}

} // namespace

std::string CardIdentity(const fs::path& cardRoot) {
    if (!IsAMount(cardRoot))
        return {};
    const std::string source = platform::MountSource(cardRoot.lexically_normal());
    if (!source.empty() && source.starts_with("/"))
        if (const std::string uuid = UuidOfDevice(source); !uuid.empty())
            return "uuid:" + uuid;
    struct statvfs volume {};
    if (::statvfs(cardRoot.c_str(), &volume) != 0 || volume.f_blocks == 0)
        return {};
    // Blocks are counted in f_frsize units: 1,000 blocks of 4,096 bytes give "size:4096000".
    return "size:" + std::to_string(static_cast<std::uint64_t>(volume.f_blocks) * volume.f_frsize);
}

} // namespace footage
