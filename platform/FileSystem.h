// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Gives a file or folder exactly the FAT "hidden" attribute, clearing the others (read-only
// included), as the camera's own file system does. Only FAT drives carry the attribute; on any
// other file system this returns false and changes nothing.
bool SetHiddenAttribute(const std::filesystem::path& path);

// The same through a descriptor already open on the file or folder.
bool SetHiddenAttributeOf(int fd);

// True when the FAT "hidden" attribute is set on path (false off FAT). A seam for tests: the
// program only sets the attribute.
bool HasHiddenAttribute(const std::filesystem::path& path);

// Names of the regular files in `folder` matching a shell pattern such as "*.ini", compared
// without regard to case, in the order the file system lists them. Folders are skipped.
std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern);

} // namespace platform
