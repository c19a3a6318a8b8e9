// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A private folder on this PC (mkdtemp in the temporary folder, mode 0700) for the update list
// and the one download of an image, removed with everything in it when the object goes. Nobody
// else can put a file or a link in it, so what is downloaded there is what gets checked.
//
// Its name carries the process's number and the folder is locked (flock) while the object
// lives, so that a folder left by a process killed mid-download is told from a running one's:
// each new one first removes those of this user's processes that no longer run.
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
    int lock = -1;
};

// Removes from `temporaryFolder` the scratch folders whose process has ended: only folders (no
// link) of this user, named for a process that no longer runs and locked by nobody. One look at
// the folder's entries; returns how many were removed.
std::size_t RemoveStaleScratchFolders(const std::filesystem::path& temporaryFolder);
