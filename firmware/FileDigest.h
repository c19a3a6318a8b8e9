// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The digests of a file's bytes, each in lowercase hexadecimal: SHA-1 (40 digits), which the
// update list gives, and SHA-256 (64 digits), which a signed list's trusted comment may give.
struct FileDigests {
    std::string sha1;
    std::string sha256;
};

// Both digests from one read of the file; none when it can't be opened or read.
std::optional<FileDigests> DigestsOfFile(const std::filesystem::path& file);
