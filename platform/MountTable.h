// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of a mount table in the form of /proc/self/mountinfo, its fields' octal escapes
// ("\040" for a blank) undone.
struct MountEntry {
    long id = -1; // -1 when the line's first field is not a number
    std::filesystem::path point;
    std::string type;   // empty when the line has no "-" before it
    std::string source; // "/dev/sdb1", an image, "fusefat"
};

// The lines of such a table in its order; a line of fewer than five fields is left out.
std::vector<MountEntry> ParseMountTable(std::string_view mountinfo);

// The system's mount table, /proc/self/mountinfo, whole; empty when it can't be read.
std::string ReadMountTable();

// A field of such a table with the kernel's octal escapes undone; a backslash not followed by
// three octal digits stays as it is.
std::string UnescapeMountField(std::string_view field);

// Where the file system mounted at `point` comes from ("/dev/sdb1", an image, "fusefat"), from
// the system's mount table: the last mount on that folder; empty when none is.
std::string MountSource(const std::filesystem::path& point);

// The ID of the mount that holds `folder` in a mount table of the form of /proc/self/mountinfo:
// the last mount on the longest mount point leading to it; -1 when none does.
long MountIdHolding(const std::string& mountinfo, const std::filesystem::path& folder);

// Whether a mount table of that form lists the mount of that ID.
bool ListsMount(const std::string& mountinfo, long id);

} // namespace platform
