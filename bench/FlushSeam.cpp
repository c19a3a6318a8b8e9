// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the benchmark's programs that run the program's own code: counts every flush
// (fsync of a file or a folder) the program makes, and where no slow card can be mounted, makes
// each take BENCH_FLUSH_DELAY_MS milliseconds more through the file-call seam instead.

#include "platform/FileCalls.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<long> flushes{0};

void CountFlushes() {
    const char* delayText = std::getenv("BENCH_FLUSH_DELAY_MS");
    const auto delay = std::chrono::milliseconds(delayText ? std::atoi(delayText) : 0);
    auto real = platform::CurrentFileCalls().fsync;
    platform::CurrentFileCalls().fsync = [real, delay](int fd) {
        ++flushes;
        if (delay.count() > 0)
            std::this_thread::sleep_for(delay);
        return real(fd);
    };
}

} // namespace

extern "C" long BenchFlushCount() {
    return flushes.load();
}

Q_COREAPP_STARTUP_FUNCTION(CountFlushes)
