// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/InstanceLock.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// Gives the test its own runtime folder, so lock files of parallel runs never meet.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() {
        if (const char* old = ::getenv("XDG_RUNTIME_DIR"))
            previous = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "runtime-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a runtime folder");
        folder = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~ScopedRuntimeFolder() {
        if (previous)
            ::setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path folder;
    std::optional<std::string> previous;
};

// Another process, standing for a running copy of the program, that takes a named lock (or the
// lock `take` takes) and keeps living until it is told to exit or is killed.
class LockHolderProcess {
public:
    explicit LockHolderProcess(const std::string& name)
        : LockHolderProcess([name] { return platform::AcquireInstanceLock(name); }) {}

    explicit LockHolderProcess(const std::function<platform::InstanceLockResult()>& take) {
        int report[2];
        int hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0)
            throw std::runtime_error("cannot make pipes");
        child = ::fork();
        if (child < 0)
            throw std::runtime_error("cannot fork");
        if (child == 0) {
            ::close(report[0]);
            ::close(hold[1]);
            const auto result = static_cast<char>(take());
            if (::write(report[1], &result, 1) != 1)
                ::_exit(1);
            // Lives until the parent's end of the pipe closes, which also happens when the
            // parent dies, so no holder outlives a crashed test.
            char ignored;
            while (::read(hold[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(hold[0]);
        holdPipe = hold[1];
        char result = -1;
        const bool reported = ::read(report[0], &result, 1) == 1;
        ::close(report[0]);
        if (!reported)
            throw std::runtime_error("lock holder reported nothing");
        lockResult = static_cast<platform::InstanceLockResult>(result);
    }

    ~LockHolderProcess() {
        if (child > 0)
            End(SIGKILL);
    }
    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    platform::InstanceLockResult Result() const { return lockResult; }

    // Ends the holder and waits until it is gone: 0 lets it exit by itself, any other value
    // sends that signal.
    void End(int signal) {
        if (signal != 0)
            ::kill(child, signal);
        ::close(holdPipe);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }

private:
    pid_t child = -1;
    int holdPipe = -1;
    platform::InstanceLockResult lockResult{};
};
