// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileCalls.h"

#include <utility>

namespace platform {

// Closes through the file layer at the end of a scope, unless closed by hand before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            CurrentFileCalls().close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // A failed close may be the first report of a failed write, so it counts.
    int Close() { return CurrentFileCalls().close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

} // namespace platform
