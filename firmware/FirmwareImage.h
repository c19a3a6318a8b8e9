// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// The firmware image in the root of the camera drive. A download goes to a part file beside it
// and becomes the image only once complete and checked, so the camera never finds half an image:
// a failed, stopped or killed transfer leaves at most the part file, which the firmware page
// removes when it next starts.

inline constexpr const char* imageFileName = "ActionCamera.bin";
inline constexpr const char* partFileName = ".ActionCamera.bin.part";

std::filesystem::path ImageFile(const std::filesystem::path& driveRoot);
std::filesystem::path PartFile(const std::filesystem::path& driveRoot);

// Removes the part file, if any; an image already in place is never touched.
void RemovePartFile(const std::filesystem::path& driveRoot);

// Makes the part file the image, replacing an older one: the part file's bytes reach the drive
// first, then the rename, so an unplugged drive holds the old image or the new one. False, with
// the part file removed, when that fails.
bool MovePartFileToImage(const std::filesystem::path& driveRoot);
