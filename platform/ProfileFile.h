// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Reads and writes keys of INI files ("private profile" files) with the rules the camera drive's
// files rely on: section and key names match without regard to ASCII case, blanks around names
// and values are ignored, a value in matching quotes loses them, and lines starting with ';' are
// comments. Files may be UTF-16 LE with a byte-order mark or 8-bit text; texts are UTF-8 here.

// Returns the value of `key` in `section`, or `fallback` when the file, the section or the key
// is missing. The result is cut to `capacity - 1` UTF-16 units, as a fixed caller buffer would.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity = 1000);

// The bytes of a profile file to read keys from or change: empty for a missing file, nothing when
// the file can't be read (a folder, a read error), which must not pass for an empty file.
std::optional<std::string> ReadProfileBytes(const std::filesystem::path& file);

// ReadProfileString for a file whose bytes are `bytes`.
std::string ProfileStringIn(std::string_view bytes, std::string_view section, std::string_view key,
                            std::string_view fallback, std::size_t capacity = 1000);

// Every key of `section` in file order with its value as ReadProfileString gives it, each value
// cut to `capacity - 1` UTF-16 units; nothing when the file or the section is missing. For callers
// that look many keys up in one file.
std::optional<std::vector<std::pair<std::string, std::string>>>
ReadProfileSection(const std::filesystem::path& file, std::string_view section,
                   std::size_t capacity = 1000);

// ReadProfileSection for a file whose bytes are `bytes`.
std::optional<std::vector<std::pair<std::string, std::string>>>
ProfileSectionIn(std::string_view bytes, std::string_view section, std::size_t capacity = 1000);

// Sets `key` in `section` to `value`, keeping every other line, the line ends and the file's
// encoding. A missing key is added at the end of its section, a missing section at the end of
// the file; a missing file is created as 8-bit text. Returns false when the file can't be written.
// A file already holding that is not written again.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// The bytes WriteProfileString would leave in the file: from `bytes` as the file's content, or
// from the file itself (missing reads as empty; nothing when it can't be read), for callers that
// write it together with other files.
std::string ProfileBytesWithString(std::string_view bytes, std::string_view section,
                                   std::string_view key, std::string_view value);
std::optional<std::string> ProfileFileWithString(const std::filesystem::path& file,
                                                 std::string_view section, std::string_view key,
                                                 std::string_view value);

} // namespace platform
