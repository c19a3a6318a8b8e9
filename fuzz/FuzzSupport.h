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

namespace fuzzsupport {

inline void Require(bool holds) {
    if (!holds)
        std::abort();
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One file per process, in memory where the machine has it: saves flush to the device.
inline std::filesystem::path ScratchFile(const std::string& name,
                                         const std::string& extension = "") {
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    return folder / (name + "-" + std::to_string(::getpid()) + extension);
}

} // namespace fuzzsupport
