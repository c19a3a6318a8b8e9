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

} // namespace platform
