// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace platform {

// The name a save writes `file` under before it renames it into place: ".NAME.new-PID-COUNT",
// each name new for this process.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file);

// A save killed half-way leaves its temporary behind. Removes those of the files `names` (this
// folder's files just saved) whose writer no longer runs, listing the open folder `folderFd`
// through that descriptor. Each folder and name is tidied once per process and again after ten
// minutes: a leftover of a save killed later goes with the next process that saves that file
// there, or with this one's next save after that while.
void RemoveLeftoverTemporariesOnce(int folderFd, const std::filesystem::path& folder,
                                   std::span<const std::string> names);

} // namespace platform
