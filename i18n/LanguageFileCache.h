// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of section [String] of one language file, read once and reused for as long as the
// file keeps its size, modification time and identity; any change reads it again. Safe to call
// from any thread.
//
// The stored text of `key` (ASCII case ignored, the first of equal keys wins, cut to 999 UTF-16
// units), or nothing when the file, the section or the key is missing.
std::optional<std::string> CachedLanguageText(const std::string& file, std::string_view key);
