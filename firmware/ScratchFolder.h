// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A private folder on this PC (mkdtemp in the temporary folder, mode 0700) for the update list
// and the one download of an image, removed with everything in it when the object goes. Nobody
// else can put a file or a link in it, so what is downloaded there is what gets checked.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
