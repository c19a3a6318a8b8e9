// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/config/ReadFailureShim.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// One flag serves both replaced functions: FailNextRead sets it, the first read or fread
// afterwards clears it and fails, and later calls go through to the real function.
std::atomic<bool> armed{false};

// RTLD_NEXT skips this program's own definition; a plain call to read from inside read would
// recurse.
template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace readfailure {
void FailNextRead() {
    armed = true;
}
void Disarm() {
    armed = false;
}
} // namespace readfailure

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    static const auto real = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (armed.exchange(false)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, size);
}

extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto real = Next<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    if (armed.exchange(false)) {
        errno = EIO;
        return 0;
    }
    return real(buffer, size, count, stream);
}
