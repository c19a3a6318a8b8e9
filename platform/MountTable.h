// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <istream>
#include <vector>

namespace platform {

// The mount points listed in a mount table in the form of /proc/self/mountinfo, in its order,
// with the kernel's octal escapes ("\040" for a blank) undone.
std::vector<std::filesystem::path> mountPoints(std::istream& mountinfo);

} // namespace platform
