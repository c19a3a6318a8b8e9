// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The current language's text for `key` from section [String] of the current language file,
// with every backslash-n pair turned into a line feed; "Not found" when the file or key is
// missing. The file's texts are read once and kept until the file changes, and a language switch
// applies to every later lookup. Safe to call from any thread.
std::string LoadText(std::string_view key);
