#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class InstanceLockResult {
    Acquired,    // this process now holds the name
    AlreadyHeld, // another running copy holds it
    Unavailable, // no lock could be made; carry on as the only copy
};

// Takes the per-user named lock `name` for the rest of this process's life. The lock file lives
// in $XDG_RUNTIME_DIR (or the temporary folder when that is unset); the system releases it when
// the process ends, however it ends.
InstanceLockResult acquireInstanceLock(std::string_view name);

} // namespace platform
