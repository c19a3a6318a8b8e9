// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target needs around its parser: a failed property stops the run where
// libFuzzer sees it, and a scratch file to let the parser read and write real bytes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzsupport {

inline void Require(bool holds) {
    if (!holds)
        std::abort();
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One file per process, in memory where the machine has it: saves flush to the device. It goes
// when the run ends; a run that stopped on a failed property leaves it to be looked at.
inline std::filesystem::path ScratchFile(const std::string& name,
                                         const std::string& extension = "") {
    static std::vector<std::filesystem::path> made;
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          for (const auto& file : made)
                                              std::filesystem::remove(file, ignored);
                                      }) == 0;
    static_cast<void>(removedAtExit);
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    made.push_back(folder / (name + "-" + std::to_string(::getpid()) + extension));
    return made.back();
}

} // namespace fuzzsupport
