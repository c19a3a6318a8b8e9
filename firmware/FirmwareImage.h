// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

// The firmware image in the root of the camera drive. A download goes to a part file of its own
// beside it, made new for that download (".ActionCamera.bin.part-PID-N"), and becomes the image
// only once complete and checked, so the camera never finds half an image or a mix of two: a
// failed, stopped or killed transfer leaves at most its own part file, which a later start
// removes once the process that made it is gone.

inline constexpr const char* imageFileName = "ActionCamera.bin";
// Every part file's name starts so; the name alone was the part file of older versions.
inline constexpr const char* partFilePrefix = ".ActionCamera.bin.part";

std::filesystem::path ImageFile(const std::filesystem::path& driveRoot);

// A name for a new part file on the drive, used by no other download of this process or of any
// other running one. The file itself is made by whoever writes it, new and exclusive.
std::filesystem::path NewPartFile(const std::filesystem::path& driveRoot);

// The part files on the drive, whoever made them.
std::vector<std::filesystem::path> PartFilesOn(const std::filesystem::path& driveRoot);

// Removes `part` when it is a regular file; nothing else of that name is touched.
void RemovePartFile(const std::filesystem::path& part);

// Removes the part files of processes that no longer run (and one of the old fixed name); an
// image already in place and the part file of a running download are never touched.
void RemoveLeftoverPartFiles(const std::filesystem::path& driveRoot);

// Makes `part` the image, replacing an older one: the part file's bytes reach the drive first,
// then the rename, so an unplugged drive holds the old image or the new one. Only a regular file
// with no other name is moved. False, with the part file removed, when that fails.
bool MovePartFileToImage(const std::filesystem::path& part, const std::filesystem::path& driveRoot);
