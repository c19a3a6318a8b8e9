// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

// Waits that wake on the event itself rather than by polling on a timer, so that a loaded
// machine only makes them later, never wrong; each gives up at its deadline, and early when the
// process `watched` (0 for none) ends first. Empty when the event came, else what happened.

// Until a file system is mounted at `root` in this process's mount namespace: woken by the
// kernel's notice of every change of /proc/self/mountinfo.
std::string WaitForMount(const std::filesystem::path& root, pid_t watched,
                         std::chrono::milliseconds deadline);

// Until `file` exists, made in its folder or moved there: woken by inotify.
std::string WaitForFile(const std::filesystem::path& file, pid_t watched,
                        std::chrono::milliseconds deadline);
