// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Copies the demo camera drive to `drive` and, for `configBytes` above the demo's size, pads its
// "ActionConfig" with records of a group the program never reads until it holds that many bytes.
void MakeDrive(const std::filesystem::path& demo, const std::filesystem::path& drive,
               std::size_t configBytes);

// Starts the whole program once on `drive` (through the driver, which answers only once a first
// start's files are on the card) and ends it, so that the drive is complete: "setting.ini" and
// the language files written, "ActionConfig" tidied.
void StartOnce(const std::filesystem::path& drive, const std::vector<std::string>& environment);

// Adds `keys` texts to section [String] at the end of the English language file of a drive the
// program has started on once, in the file's own encoding.
void GrowEnglishLanguageFile(const std::filesystem::path& drive, int keys);

// A file of `bytes` bytes that no compression would shrink.
void MakeImage(const std::filesystem::path& file, std::size_t bytes);

} // namespace bench
