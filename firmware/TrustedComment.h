// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The fields of a minisign trusted comment: "key:value" words parted by blanks or tabs, as
// minisign writes its own ("timestamp:1700000000\tfile:update.txt\thashed") and as a signer
// gives them with `minisign -t`. Words of no known key are left alone; a known key given twice
// or with a value it can't have makes the whole comment unusable, so that a comment can't say
// two things at once.
struct TrustedComment {
    std::optional<std::int64_t> timestamp; // seconds since 1970, UTC
    std::optional<std::string> file;       // the name of the signed file
    std::optional<std::string> sha256;     // the image's SHA-256, 64 lowercase hex digits
};

// The comment's fields, or why it can't be read (a sentence part: "has ...").
std::variant<TrustedComment, std::string> ReadTrustedComment(std::string_view comment);
