// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace platform {

// The mount points listed in a mount table in the form of /proc/self/mountinfo, in its order,
// with the kernel's octal escapes ("\040" for a blank) undone.
std::vector<std::filesystem::path> mountPoints(std::istream& mountinfo);

// Where the file system mounted at `point` comes from ("/dev/sdb1", an image, "fusefat"), from
// the system's mount table: the last mount on that folder; empty when none is.
std::string mountSource(const std::filesystem::path& point);

// The ID of the mount that holds `folder` in a mount table of the form of /proc/self/mountinfo:
// the last mount on the longest mount point leading to it; -1 when none does.
long mountIdHolding(const std::string& mountinfo, const std::filesystem::path& folder);

// Whether a mount table of that form lists the mount of that ID.
bool listsMount(const std::string& mountinfo, long id);

} // namespace platform
