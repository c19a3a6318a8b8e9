// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ScratchFolder.h"

#include <cstdlib>
#include <system_error>

ScratchFolder::ScratchFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "action-companion-firmware.XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data()))
        path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}
