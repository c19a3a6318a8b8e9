// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The SHA-1 digest of a file's bytes as 40 lowercase hexadecimal digits; none when the file can't
// be opened or read.
std::optional<std::string> FileDigestHex(const std::filesystem::path& file);
